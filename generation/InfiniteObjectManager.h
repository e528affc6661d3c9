#pragma once
// The catalogue of track templates: every platform, scenery, obstacle, coin
// and power-up piece the generator can place. It numbers the templates (a
// local index within each kind, an object index over all of them: platforms,
// scenery, obstacles, coins, power-ups), keeps a ring of pooled copies per
// template, measures the templates once so the generator can lay them end to
// end, chooses the next template of a kind by weight through each template's
// appearance rules, and makes the saved start-up layouts.
//
// Every template's root carries the kind's track object, one AppearanceRules
// (or a subclass) and one AppearanceProbability. A data file that breaks
// this, names in a rule a template that is not in the catalogue, or has no
// platform templates is refused when it loads.
//
// Pools: a copy is free while it is not active. ObjectFromPool offers the
// copy at the template's cursor when it is free; otherwise it makes a new
// copy there, so a pool grows by one each time its next candidate is still
// in use. Pieces leave play in roughly the order they were taken, which keeps
// the cursor on free copies. Copies are never destroyed by the catalogue.
//
// Choosing allocates nothing: the weight and flag lists hold one entry per
// template from Init on and are overwritten in place.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/ObjectCatalogue.h"
#include "track_objects/ObjectSpawnData.h"

namespace zd {
class Node;
}  // namespace zd

namespace Corvane::InfiniteGenerator {

class AppearanceProbability;
class AppearanceRules;
class InfiniteObjectHistory;

class InfiniteObjectManager : public zd::Behaviour, public ObjectCatalogue {
    ZD_COMPONENT(InfiniteObjectManager)
  public:
    using InfiniteObject = InfiniteObjects::InfiniteObject;
    using ObjectType = InfiniteObjects::ObjectType;

    static inline InfiniteObjectManager* instance = nullptr;  // the live catalogue

    int prespawnCache = 0;  // copies of every platform and scenery template made by Init, >= 0
    std::vector<zd::TemplateRef> platforms;  // platform templates (a PlatformObject on each root)
    zd::Ref<zd::Node> platformParent;        // parent of every platform copy; none = the scene root
    std::vector<zd::TemplateRef> scenes;     // scenery templates (a SceneObject on each root)
    zd::Ref<zd::Node> sceneParent;           // parent of every scenery copy
    std::vector<zd::TemplateRef> obstacles;  // obstacle templates
    zd::Ref<zd::Node> obstacleParent;        // parent of every obstacle copy
    std::vector<zd::TemplateRef> coins;      // coin templates
    zd::Ref<zd::Node> coinParent;            // parent of every coin copy
    std::vector<zd::TemplateRef> powerUps;   // power-up templates
    zd::Ref<zd::Node> powerUpParent;         // parent of every power-up copy
    zd::TemplateRef tutorialObjects;         // saved layout that begins the tutorial; may be unset
    zd::TemplateRef startupObjects;          // saved layout that begins a normal run; may be unset

    void OnCreate() override;
    void OnDestroy() override;

    // Numbers the templates, readies them and their rules and probabilities,
    // tells every rule the object index of every template, and makes
    // prespawnCache free copies of each platform and scenery template. Runs
    // once; the generator calls it before its first frame, with the spawn
    // history alive. A template without its three behaviours (possible only
    // for a catalogue built in code) logs an error and leaves every kind
    // empty.
    void Init();

    int GetTotalObjectCount() const;
    // -1 for another kind or a local index outside the kind.
    int LocalIndexToObjectIndex(int localIndex, ObjectType objectType) const;
    int ObjectIndexToLocalIndex(int objectIndex, ObjectType objectType) const override;
    InfiniteObject* LocalIndexToInfiniteObject(int localIndex, ObjectType objectType) const override;
    // The track object on the template with that object index; none past the last.
    InfiniteObject* ObjectIndexToObject(int objectIndex) const;

    // Each template's extent along the track: x across, y the height
    // difference between its ends, z its length; and the longest scenery
    // length. Also hands the scenery rules their sizes.
    void GetObjectSizes(std::vector<glm::vec3>& platformSizes, std::vector<glm::vec3>& sceneSizes,
                        float& largestSceneLength);
    void GetObjectStartPositions(std::vector<glm::vec3>& platformStartPosition,
                                 std::vector<glm::vec3>& sceneStartPosition) const;

    // A copy of the template, unchanged: placing and activating it is the
    // caller's. None only for an index outside the catalogue.
    InfiniteObject* ObjectFromPool(int localIndex, ObjectType objectType);
    // Hangs the copy under the kind's parent node (nothing for another kind).
    void AssignParent(InfiniteObject& infiniteObject, ObjectType objectType);

    // The local index of the template of the kind to place next, or -1 when
    // none may be placed now. Scenery is judged at the active location's
    // scenery distance, every other kind at its platform distance. A template
    // whose rules force it is chosen at once; otherwise the templates that
    // pass their rules are drawn by weight (adjustment x probability; a
    // weight of 0 or less is never drawn).
    int GetNextObjectIndex(ObjectType objectType, ObjectSpawnData spawnData);

    // A new instance of the tutorial's or the normal run's saved layout, or
    // none when that layout is unset.
    zd::Node* CreateStartupObjects(bool tutorial);

    void Visit(zd::Fields& f) override;
    // Registers the check a data file's catalogue must pass to load.
    static void Describe(zd::TypeBuilder<InfiniteObjectManager>& type);

  private:
    struct Kind {
        const std::vector<zd::TemplateRef>* templates = nullptr;  // none for another kind
        int first = 0;                                            // object index of local index 0
    };
    Kind KindOf(ObjectType objectType) const;
    // The template with that object index and its kind; false past the last.
    bool TemplateAt(int objectIndex, const zd::TemplateRef*& ref, ObjectType& kind) const;
    bool FindBehaviours();
    glm::vec3 MeasurePlatform(int localIndex) const;
    glm::vec3 MeasureScene(int localIndex, const std::vector<glm::vec3>& platformSizes, bool& measured) const;

    std::vector<std::vector<zd::Ref<InfiniteObject>>> objectsPool;  // by object index: the copies made
    std::vector<int> objectPoolIndex;                           // by object index: the position offered next
    std::vector<AppearanceRules*> appearanceRules;              // by object index: the template's rules
    std::vector<AppearanceProbability*> appearanceProbability;  // by object index: its probability
    std::vector<float> probabilityCache;    // by object index: weight in the last choice of its kind
    std::vector<bool> objectCanSpawnCache;  // by object index: passed its rules in that choice
    InfiniteObjectHistory* infiniteObjectHistory = nullptr;  // the spawn history's live instance
    std::vector<InfiniteObject*> templateObjects;  // by object index: the track object on the template
    bool initialised = false;                      // Init has run and found every template whole
};

}  // namespace Corvane::InfiniteGenerator
