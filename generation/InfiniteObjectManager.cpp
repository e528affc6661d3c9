/*
 * Holds the catalogue of templates a track is built from and turns it into placed pieces: which
 * template comes next, and a copy of it to use. The five kinds share one run of object indices,
 * and the arrays for template objects, rules, probabilities, pools and cached weights are all
 * addressed by that index, while callers mostly speak in local indices within a kind. A loaded
 * catalogue is checked by CheckCatalogue; Init then resolves the templates and fills the arrays,
 * and needs a live InfiniteObjectHistory. Until Init succeeds, choosing gives -1, the pools give
 * null and the size and start position lists stay empty. After that GetNextObjectIndex picks a
 * local index by rules and weights, and ObjectFromPool supplies a copy for it.
 */
#include "generation/InfiniteObjectManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "generation/InfiniteObjectHistory.h"
#include "generation/InfiniteObjectPersistence.h"
#include "generation/WeightedChoice.h"
#include "platform/core/Engine.h"
#include "platform/data/LoadCheck.h"
#include "platform/presentation/render/Renderer.h"
#include "track_objects/AppearanceProbability.h"
#include "track_objects/AppearanceRules.h"
#include "track_objects/CollidableAppearanceRules.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PlatformObject.h"
#include "track_objects/PowerUpObject.h"
#include "track_objects/SceneAppearanceRules.h"
#include "track_objects/SceneObject.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(InfiniteObjectManager, "InfiniteObjectManager")

using InfiniteObjects::PlatformObject;
using InfiniteObjects::PlatformSlope;
using InfiniteObjects::SceneObject;

namespace {

// The kinds in the order of the object numbering.
constexpr InfiniteObjects::ObjectType kNumbering[] = {
    InfiniteObjects::ObjectType::Platform, InfiniteObjects::ObjectType::Scene,
    InfiniteObjects::ObjectType::Obstacle, InfiniteObjects::ObjectType::Coin,
    InfiniteObjects::ObjectType::PowerUp};

// The names equal the keys in Visit, because CheckCatalogue builds the path of a refused entry
// from them. Change a key in both places together.
const char* ListName(InfiniteObjects::ObjectType kind) {
    switch (kind) {
        case InfiniteObjects::ObjectType::Platform:
            return "platforms";
        case InfiniteObjects::ObjectType::Scene:
            return "scenes";
        case InfiniteObjects::ObjectType::Obstacle:
            return "obstacles";
        case InfiniteObjects::ObjectType::Coin:
            return "coins";
        case InfiniteObjects::ObjectType::PowerUp:
            return "powerUps";
        default:
            return "";
    }
}

// The template root's renderer, on its own node only.
const zd::Renderer* OwnRenderer(const InfiniteObjects::InfiniteObject& object) {
    return object.node().GetComponent<zd::Renderer>();
}

// Marks an override size as not set. One component other than zero is enough to make the whole
// override count, so (0, 0, 5) is used as it stands, with a width of 0.
bool IsZero(const glm::vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// --- the check a data file's catalogue must pass ---------------------------

// Whether the track object on a template root belongs in the kind's list.
bool FitsKind(const InfiniteObjects::InfiniteObject* object, InfiniteObjects::ObjectType kind) {
    // A null object fits no kind, since dynamic_cast of null gives null; FindBehaviours relies on
    // this and does not test for a missing component first. Classes derived from the wanted one
    // pass as well.
    switch (kind) {
        case InfiniteObjects::ObjectType::Platform:
            return dynamic_cast<const PlatformObject*>(object) != nullptr;
        case InfiniteObjects::ObjectType::Scene:
            return dynamic_cast<const SceneObject*>(object) != nullptr;
        case InfiniteObjects::ObjectType::Obstacle:
            return dynamic_cast<const InfiniteObjects::ObstacleObject*>(object) != nullptr;
        case InfiniteObjects::ObjectType::Coin:
            return dynamic_cast<const InfiniteObjects::CollidableObject*>(object) != nullptr;
        case InfiniteObjects::ObjectType::PowerUp:
            return dynamic_cast<const InfiniteObjects::PowerUpObject*>(object) != nullptr;
        default:
            return false;
    }
}

// Completes the messages of both CheckCatalogue and FindBehaviours. The article is part of the
// text, so it can follow "with" or "needs" directly.
const char* TrackObjectOf(InfiniteObjects::ObjectType kind) {
    switch (kind) {
        case InfiniteObjects::ObjectType::Platform:
            return "a PlatformObject";
        case InfiniteObjects::ObjectType::Scene:
            return "a SceneObject";
        case InfiniteObjects::ObjectType::Obstacle:
            return "an ObstacleObject";
        case InfiniteObjects::ObjectType::Coin:
            return "a CollidableObject";
        default:
            return "a PowerUpObject";
    }
}

bool Contains(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

// Every rule on a template names templates of this catalogue.
void CheckRuleTargets(const zd::FileModel& model, const std::vector<std::string>& members,
                      const std::vector<std::string>& platformFiles, const std::string& catalogueFile) {
    // The entry is used without a test: CheckCatalogue has already refused each template whose
    // root lacks AppearanceRules, so this may only run after that pass.
    const zd::ComponentSpec* entry = zd::LoadCheck::FindOnRoot<AppearanceRules>(model);
    const auto& rules = static_cast<const AppearanceRules&>(*entry->probe);
    const auto checkMaps = [&](const std::vector<ObjectRuleMap>& maps, const char* field) {
        for (std::size_t m = 0; m < maps.size(); ++m) {
            const std::string& target = maps[m].targetObject.file;
            // A map without a target file is let through; only a target that is named has to be in
            // the catalogue. Files are compared as exact strings.
            if (target.empty() || Contains(members, target)) continue;
            zd::LoadCheck::RefuseIn(model, entry->at.Key(field).Index(m).Key("targetObject"),
                                    "a template of the catalogue in " + catalogueFile + ", found \"" +
                                        target + "\", which is not in it");
        }
    };
    checkMaps(rules.avoidObjectRuleMaps, "avoidObjectRuleMaps");
    checkMaps(rules.probabilityAdjustmentMaps, "probabilityAdjustmentMaps");
    // Works like checkMaps but against the platform files alone, so a rule that names a scene of
    // the same catalogue as its platform is refused.
    const auto checkPlatforms = [&](const std::vector<PlatformPlacementRule>& placements, const char* field) {
        for (std::size_t k = 0; k < placements.size(); ++k) {
            const std::string& platform = placements[k].platform.file;
            if (platform.empty() || Contains(platformFiles, platform)) continue;
            zd::LoadCheck::RefuseIn(model, entry->at.Key(field).Index(k).Key("platform"),
                                    "a platform template of the catalogue in " + catalogueFile +
                                        ", found \"" + platform + "\", which is not among its platforms");
        }
    };
    // Which lists exist depends on the actual class of the rules. A template with plain
    // AppearanceRules has neither list and is done after the two maps above.
    if (const auto* scene = dynamic_cast<const SceneAppearanceRules*>(&rules))
        checkPlatforms(scene->linkedPlatforms, "linkedPlatforms");
    if (const auto* collidable = dynamic_cast<const CollidableAppearanceRules*>(&rules))
        checkPlatforms(collidable->avoidPlatforms, "avoidPlatforms");
}

// Each test builds on the one before it: the model must exist before its file name is read, and
// the track object must exist before its kind is tested. Keep this order when adding a test.
void CheckCatalogue(const InfiniteObjectManager& catalogue, zd::LoadCheck& check) {
    if (catalogue.platforms.empty())
        zd::Refuse(check.at().Key("platforms"),
                   "at least one platform template to lay a track with, found none");

    const std::pair<const std::vector<zd::TemplateRef>*, InfiniteObjects::ObjectType> lists[] = {
        {&catalogue.platforms, InfiniteObjects::ObjectType::Platform},
        {&catalogue.scenes, InfiniteObjects::ObjectType::Scene},
        {&catalogue.obstacles, InfiniteObjects::ObjectType::Obstacle},
        {&catalogue.coins, InfiniteObjects::ObjectType::Coin},
        {&catalogue.powerUps, InfiniteObjects::ObjectType::PowerUp}};
    // Filled in step with the walk over the lists and used only once it has finished, when they
    // cover all five kinds.
    std::vector<const zd::FileModel*> models;
    std::vector<std::string> members, platformFiles;
    for (const auto& [list, kind] : lists) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const zd::JsonPath at = check.at().Key(ListName(kind)).Index(i);
            const zd::FileModel* model = check.Template((*list)[i]);
            if (!model)
                zd::Refuse(at, std::string("a template with ") + TrackObjectOf(kind) + ", found none");
            const std::string found = ", found \"" + model->file + "\" without one on its root";
            const zd::ComponentSpec* object =
                zd::LoadCheck::FindOnRoot<InfiniteObjects::InfiniteObject>(*model);
            if (!object ||
                !FitsKind(static_cast<const InfiniteObjects::InfiniteObject*>(object->probe.get()), kind))
                zd::Refuse(at, std::string("a template with ") + TrackObjectOf(kind) + found);
            if (!zd::LoadCheck::FindOnRoot<AppearanceRules>(*model))
                zd::Refuse(at, "a template with AppearanceRules (or rules of its kind)" + found);
            if (!zd::LoadCheck::FindOnRoot<AppearanceProbability>(*model))
                zd::Refuse(at, "a template with an AppearanceProbability" + found);
            models.push_back(model);
            members.push_back(model->file);
            if (kind == InfiniteObjects::ObjectType::Platform) platformFiles.push_back(model->file);
        }
    }
    // A second pass is needed because a rule may name a template that stands later, such as a
    // platform whose rules avoid a coin. Checked within the first pass, that coin would not be
    // among the members yet.
    for (const zd::FileModel* model : models) CheckRuleTargets(*model, members, platformFiles, check.file());

    // Both layouts are optional: a reference without a model passes, and CreateStartupObjects
    // returns null for a layout that has no template.
    for (const auto& [layout, field] : {std::pair{&catalogue.tutorialObjects, "tutorialObjects"},
                                        std::pair{&catalogue.startupObjects, "startupObjects"}}) {
        const zd::FileModel* model = check.Template(*layout);
        if (model && !zd::LoadCheck::FindOnRoot<InfiniteObjectPersistence>(*model))
            zd::Refuse(check.at().Key(field), "a saved layout with an InfiniteObjectPersistence, found \"" +
                                                  model->file + "\" without one on its root");
    }
}

}  // namespace

void InfiniteObjectManager::Describe(zd::TypeBuilder<InfiniteObjectManager>& type) {
    type.CheckLoaded(&CheckCatalogue);
}

void InfiniteObjectManager::OnCreate() {
    instance = this;
    live = this;
}

void InfiniteObjectManager::OnDestroy() {
    // Cleared only while they still point here. If another manager was created in the meantime, it
    // has taken over both pointers and must keep them.
    if (instance == this) instance = nullptr;
    if (live == this) live = nullptr;
}

// --- numbering --------------------------------------------------------------

InfiniteObjectManager::Kind InfiniteObjectManager::KindOf(ObjectType objectType) const {
    // The first object index of a kind is the number of templates in the kinds before it. With 3
    // platforms, 2 scenes, 4 obstacles and 1 coin the kinds start at 0, 3, 5, 9 and 10. The order
    // must stay that of kNumbering, because TemplateAt walks the kinds by it. The result points
    // into the member lists, and changing a list's length after Init would shift the later kinds
    // against the arrays already built.
    const int p = static_cast<int>(platforms.size());
    const int s = static_cast<int>(scenes.size());
    const int o = static_cast<int>(obstacles.size());
    const int c = static_cast<int>(coins.size());
    switch (objectType) {
        case ObjectType::Platform:
            return {&platforms, 0};
        case ObjectType::Scene:
            return {&scenes, p};
        case ObjectType::Obstacle:
            return {&obstacles, p + s};
        case ObjectType::Coin:
            return {&coins, p + s + o};
        case ObjectType::PowerUp:
            return {&powerUps, p + s + o + c};
        default:
            return {};
    }
}

// One past the highest object index, and the length Init gives to each per-template array.
int InfiniteObjectManager::GetTotalObjectCount() const {
    return static_cast<int>(platforms.size() + scenes.size() + obstacles.size() + coins.size() +
                            powerUps.size());
}

int InfiniteObjectManager::LocalIndexToObjectIndex(int localIndex, ObjectType objectType) const {
    const Kind kind = KindOf(objectType);
    // The range test keeps a local index from running over into the next kind: with 3 platforms,
    // platform 3 would otherwise yield the first scene's object index.
    if (!kind.templates || localIndex < 0 || localIndex >= static_cast<int>(kind.templates->size()))
        return -1;
    return kind.first + localIndex;
}

int InfiniteObjectManager::ObjectIndexToLocalIndex(int objectIndex, ObjectType objectType) const {
    const Kind kind = KindOf(objectType);
    // The index must belong to the given kind, as the range is not tested here. With 3 platforms,
    // object index 4 as a scene gives 1, but the same index as a platform gives 4, which is no
    // platform.
    return kind.templates ? objectIndex - kind.first : -1;
}

bool InfiniteObjectManager::TemplateAt(int objectIndex, const zd::TemplateRef*& ref, ObjectType& kind) const {
    if (objectIndex < 0) return false;
    // The kinds lie end to end, so the first whose upper bound exceeds the index is the right one,
    // and local cannot be negative when it is tested. With 3 platforms and 2 scenes, index 4 fails
    // 4 < 3, then passes as scene 1 < 2. Empty lists are stepped over. Past the last template the
    // result is false and both outputs are left unchanged.
    for (ObjectType t : kNumbering) {
        const Kind k = KindOf(t);
        const int local = objectIndex - k.first;
        if (local < static_cast<int>(k.templates->size())) {
            ref = &(*k.templates)[static_cast<std::size_t>(local)];
            kind = t;
            return true;
        }
    }
    return false;
}

InfiniteObjectManager::InfiniteObject* InfiniteObjectManager::LocalIndexToInfiniteObject(
    int localIndex, ObjectType objectType) const {
    // An invalid local index becomes -1 in the inner call, which the outer one answers with null.
    return ObjectIndexToObject(LocalIndexToObjectIndex(localIndex, objectType));
}

InfiniteObjectManager::InfiniteObject* InfiniteObjectManager::ObjectIndexToObject(int objectIndex) const {
    // Tested against the resolved array rather than the template lists, so the answer is null for
    // every index before Init and after an Init that failed.
    if (objectIndex < 0 || objectIndex >= static_cast<int>(templateObjects.size())) return nullptr;
    return templateObjects[static_cast<std::size_t>(objectIndex)];
}

// --- initialisation ---------------------------------------------------------

bool InfiniteObjectManager::FindBehaviours() {
    const int total = GetTotalObjectCount();
    // The three arrays run in parallel and get their entries only after all tests on a template
    // have passed. A failure leaves them partly filled, and Init then empties them.
    templateObjects.assign(static_cast<std::size_t>(total), nullptr);
    appearanceRules.assign(static_cast<std::size_t>(total), nullptr);
    appearanceProbability.assign(static_cast<std::size_t>(total), nullptr);
    for (int i = 0; i < total; ++i) {
        const zd::TemplateRef* ref = nullptr;
        ObjectType kind = ObjectType::Last;
        // The result needs no test, since i stays below the total count and so always lies in one
        // of the kinds.
        TemplateAt(i, ref, kind);
        const std::string where =
            std::string(ListName(kind)) + "[" + std::to_string(ObjectIndexToLocalIndex(i, kind)) + "]";
        const zd::Template* tmpl = ref->target.get();
        if (!tmpl) {
            engine().log().Error("InfiniteObjectManager: " + where + " names no template");
            return false;
        }
        zd::Node& root = tmpl->root();
        InfiniteObject* object = root.GetComponent<InfiniteObject>();
        if (!FitsKind(object, kind)) {
            engine().log().Error("InfiniteObjectManager: " + where + " (" + tmpl->name() + ") needs " +
                                 TrackObjectOf(kind) + " on its root");
            return false;
        }
        auto* rules = root.GetComponent<AppearanceRules>();
        auto* probability = root.GetComponent<AppearanceProbability>();
        if (!rules || !probability) {
            engine().log().Error("InfiniteObjectManager: " + where + " (" + tmpl->name() + ") has no " +
                                 (rules ? "AppearanceProbability" : "AppearanceRules"));
            return false;
        }
        const auto at = static_cast<std::size_t>(i);
        templateObjects[at] = object;
        appearanceRules[at] = rules;
        appearanceProbability[at] = probability;
    }
    return true;
}

void InfiniteObjectManager::Init() {
    // Further calls after a success do nothing. A failed attempt leaves the flag unset, so a later
    // call starts again from the beginning.
    if (initialised) return;
    infiniteObjectHistory = InfiniteObjectHistory::instance;
    if (!infiniteObjectHistory) {
        engine().log().Error("InfiniteObjectManager: no spawn history in the scene; nothing can be placed");
        return;
    }
    if (!FindBehaviours()) {
        // Emptied so that ObjectIndexToObject answers null for every index instead of giving out
        // the templates that were resolved before the failure.
        templateObjects.clear();
        appearanceRules.clear();
        appearanceProbability.clear();
        return;
    }

    const auto total = static_cast<std::size_t>(GetTotalObjectCount());
    // One pool and one cursor per template, not per kind. The two caches are written by
    // GetNextObjectIndex and start out as "cannot spawn, weight 0".
    objectsPool.assign(total, {});
    objectPoolIndex.assign(total, 0);
    probabilityCache.assign(total, 0.0f);
    objectCanSpawnCache.assign(total, false);
    for (std::size_t i = 0; i < total; ++i) {
        templateObjects[i]->Init();
        appearanceRules[i]->Init();
        appearanceProbability[i]->Init();
    }
    // Shows every template to every set of rules together with its object index, not its local
    // one. The work grows with the square of the catalogue: 20 templates make 400 calls.
    for (std::size_t i = 0; i < total; ++i)
        for (AppearanceRules* rules : appearanceRules)
            rules->AssignIndexToObject(*templateObjects[i], static_cast<int>(i));
    // Set before the copies below are made, because ObjectFromPool returns null as long as it is
    // false.
    initialised = true;

    std::vector<InfiniteObject*> made;
    // Each round asks for one copy of every platform and scene, so prespawnCache is the number of
    // copies per template. Obstacles, coins and power-ups are first made when they are asked for.
    // Zero or less makes none.
    for (int n = 0; n < prespawnCache; ++n) {
        for (int l = 0; l < static_cast<int>(platforms.size()); ++l)
            made.push_back(ObjectFromPool(l, ObjectType::Platform));
        for (int l = 0; l < static_cast<int>(scenes.size()); ++l)
            made.push_back(ObjectFromPool(l, ObjectType::Scene));
    }
    // Deactivation waits until all rounds are over. ObjectFromPool reuses an inactive copy, so one
    // switched off at once would be handed out again in the next round and its pool would stay at
    // a single copy.
    for (InfiniteObject* copy : made)
        if (copy) copy->Deactivate();
}

// --- sizes ------------------------------------------------------------------

glm::vec3 InfiniteObjectManager::MeasurePlatform(int localIndex) const {
    // Needs a successful Init and a valid local index: the lookup is not tested for null, and the
    // cast rests on FindBehaviours having matched the object to its kind.
    const auto& platform =
        static_cast<const PlatformObject&>(*LocalIndexToInfiniteObject(localIndex, ObjectType::Platform));
    // An override is returned as given, so its y must already carry the sign of the slope; the
    // sign is worked out only for measured bounds.
    if (!IsZero(platform.overrideSize)) return platform.overrideSize;
    const zd::Renderer* renderer = OwnRenderer(platform);
    if (!renderer) {
        engine().log().Error("Error: platform " + platform.node().name +
                             " has no renderer attached and does not override the size. Add a renderer or "
                             "override the size to remove this error.");
        return glm::vec3(0.0f);
    }
    const glm::vec3 b = renderer->bounds().size();
    // The y of a platform size is the rise along it, not its thickness. Bounds 2 high give 2 for
    // Up, -2 for Down and 0 for a platform without slope.
    const float h = platform.slope == PlatformSlope::Up     ? b.y
                    : platform.slope == PlatformSlope::Down ? -b.y
                                                            : 0.0f;
    return {b.x, h, b.z};
}

// Expects platformSizes to hold every platform already, in local order. Sets measured to false
// only when there is neither an override nor a renderer; the size is then zero and GetObjectSizes
// leaves it out of the largest length.
glm::vec3 InfiniteObjectManager::MeasureScene(int localIndex, const std::vector<glm::vec3>& platformSizes,
                                              bool& measured) const {
    const int objectIndex = LocalIndexToObjectIndex(localIndex, ObjectType::Scene);
    const auto& scene = static_cast<const SceneObject&>(*ObjectIndexToObject(objectIndex));
    // The one platform this piece is linked to, when it is linked to exactly one.
    const PlatformObject* linked = nullptr;
    int linkedIndex = -1;
    // With no link or several there is no single slope to follow, so linked stays null. The
    // platformIndex of the link is used as a local platform index, and one outside the list also
    // leaves linked null.
    if (const auto* rules =
            dynamic_cast<const SceneAppearanceRules*>(appearanceRules[static_cast<std::size_t>(objectIndex)]);
        rules && rules->linkedPlatforms.size() == 1) {
        linkedIndex = rules->linkedPlatforms.front().platformIndex;
        linked = dynamic_cast<const PlatformObject*>(
            LocalIndexToInfiniteObject(linkedIndex, ObjectType::Platform));
    }

    measured = true;
    if (!IsZero(scene.overrideSize)) {
        // The offset is added to an override just as to measured bounds: (10, 4, 20) with offset
        // (1, 0, 0) gives (11, 4, 20). The height survives unless the piece is linked to one flat
        // platform, in which case it becomes 0.
        glm::vec3 size = scene.overrideSize + scene.centerOffset;
        if (linked && linked->slope == PlatformSlope::None) size.y = 0.0f;
        return size;
    }
    const zd::Renderer* renderer = OwnRenderer(scene);
    if (!renderer) {
        engine().log().Error("Error: scene " + scene.node().name +
                             " has no renderer attached and does not override the size. Add a renderer or "
                             "override the size to remove this error.");
        measured = false;
        return glm::vec3(0.0f);
    }
    glm::vec3 size = renderer->bounds().size() + scene.centerOffset;
    // Unlike an override's, a measured height is dropped together with the offset's y, since the
    // bounds give the height of the scenery and not the rise of the track. Only a sloped linked
    // platform puts a rise back.
    size.y = 0.0f;
    if (linked && linked->slope != PlatformSlope::None) {
        // The rise of the platform it stands beside: the platform's renderer,
        // or its measured size when it has none.
        const zd::Renderer* platformRenderer = OwnRenderer(*linked);
        // The measured size may already be negative for a Down slope, so the sign is removed here
        // and set again below: a stored -3 becomes 3 and then -3. Without this a Down slope would
        // come out as a rise.
        float height = platformRenderer ? platformRenderer->bounds().size().y
                                        : std::abs(platformSizes[static_cast<std::size_t>(linkedIndex)].y);
        size.y = linked->slope == PlatformSlope::Down ? -height : height;
    }
    return size;
}

void InfiniteObjectManager::GetObjectSizes(std::vector<glm::vec3>& platformSizes,
                                           std::vector<glm::vec3>& sceneSizes, float& largestSceneLength) {
    platformSizes.clear();
    sceneSizes.clear();
    largestSceneLength = 0.0f;
    if (!initialised) return;
    // Platforms go first because MeasureScene may read their sizes. Both outputs are in local
    // index order, one entry per template, including zero sizes for those that could not be
    // measured.
    for (int l = 0; l < static_cast<int>(platforms.size()); ++l) platformSizes.push_back(MeasurePlatform(l));
    for (int l = 0; l < static_cast<int>(scenes.size()); ++l) {
        bool measured = false;
        sceneSizes.push_back(MeasureScene(l, platformSizes, measured));
        if (measured && sceneSizes.back().z > largestSceneLength) largestSceneLength = sceneSizes.back().z;
    }
    if (sceneSizes.empty()) return;
    const float platformWidth = platformSizes.empty() ? 0.0f : platformSizes.front().x;
    // The midpoint between the widths of the first scene and the first platform: 30 and 10 give
    // (30 - 10) * 0.5 + 10 = 20. The same value goes to all scenes, so the first entry of each
    // list decides it, whatever widths the others have.
    const float buffer = (sceneSizes.front().x - platformWidth) * 0.5f + platformWidth;
    for (int l = 0; l < static_cast<int>(scenes.size()); ++l) {
        const auto i = static_cast<std::size_t>(LocalIndexToObjectIndex(l, ObjectType::Scene));
        // A scene may carry plain AppearanceRules, which take no sizes; such a template is passed
        // over.
        if (auto* rules = dynamic_cast<SceneAppearanceRules*>(appearanceRules[i]))
            rules->SetSizes(buffer, sceneSizes[static_cast<std::size_t>(l)].z);
    }
}

void InfiniteObjectManager::GetObjectStartPositions(std::vector<glm::vec3>& platformStartPosition,
                                                    std::vector<glm::vec3>& sceneStartPosition) const {
    // The positions are read from the templates themselves, not from pooled copies, and listed in
    // local index order like the sizes of GetObjectSizes.
    platformStartPosition.clear();
    sceneStartPosition.clear();
    if (!initialised) return;
    for (int l = 0; l < static_cast<int>(platforms.size()); ++l)
        platformStartPosition.push_back(
            LocalIndexToInfiniteObject(l, ObjectType::Platform)->GetStartPosition());
    for (int l = 0; l < static_cast<int>(scenes.size()); ++l)
        sceneStartPosition.push_back(LocalIndexToInfiniteObject(l, ObjectType::Scene)->GetStartPosition());
}

// --- pools ------------------------------------------------------------------

InfiniteObjectManager::InfiniteObject* InfiniteObjectManager::ObjectFromPool(int localIndex,
                                                                             ObjectType objectType) {
    // Gives the next copy of a template in rotation, making one when needed. A reused copy is
    // returned as it was left, still inactive, and nothing marks it as taken: until the caller
    // activates it, a later call may hand it out again.
    const int objectIndex = LocalIndexToObjectIndex(localIndex, objectType);
    if (!initialised || objectIndex < 0) return nullptr;
    const auto i = static_cast<std::size_t>(objectIndex);
    std::vector<zd::Ref<InfiniteObject>>& pool = objectsPool[i];
    int& cursor = objectPoolIndex[i];
    // A valid slot whenever the pool has entries: the cursor is always stored modulo the pool's
    // size, and this method only ever adds to the pool. It is 0 while the pool is empty.
    const auto k = static_cast<std::size_t>(cursor);

    InfiniteObject* copy = pool.empty() ? nullptr : pool[k].get();
    // Only the slot at the cursor is looked at. Since copies are handed out in turn, it holds the
    // one given out longest ago; when that is still in use a new copy is made without searching
    // the others.
    if (!copy || copy->IsActive()) {
        const zd::Template& tmpl =
            *KindOf(objectType).templates->at(static_cast<std::size_t>(localIndex)).target;
        zd::Node* node = engine().Instantiate(tmpl);
        InfiniteObject* made = node->GetComponent<InfiniteObject>();
        AssignParent(*made, objectType);
        made->SetLocalIndex(localIndex);
        // A copy destroyed by someone else is replaced in its place; one in
        // use stays and the new copy goes in front of it.
        if (!pool.empty() && !copy) {
            pool[k] = made;
        } else {
            // Going in front keeps the rotation in order. With [A, B], the cursor at 0 and A in
            // use, C gives [C, A, B] and the cursor moves to 1, so the next call tries A again.
            // Added at the end, C would be followed by B and A would lose its turn.
            pool.insert(pool.begin() + static_cast<std::ptrdiff_t>(k), zd::Ref<InfiniteObject>(made));
        }
        copy = made;
    }
    // The pool has at least one entry by now, so the modulo is defined. The size is read after the
    // insertion; the old one could wrap the cursor too early.
    cursor = static_cast<int>((k + 1) % pool.size());
    return copy;
}

// ObjectFromPool calls this for newly made copies only; a reused copy is not given its kind's
// parent again there.
void InfiniteObjectManager::AssignParent(InfiniteObject& infiniteObject, ObjectType objectType) {
    switch (objectType) {
        case ObjectType::Platform:
            infiniteObject.SetParent(platformParent.get());
            break;
        case ObjectType::Scene:
            infiniteObject.SetParent(sceneParent.get());
            break;
        case ObjectType::Obstacle:
            infiniteObject.SetParent(obstacleParent.get());
            break;
        case ObjectType::PowerUp:
            infiniteObject.SetParent(powerUpParent.get());
            break;
        case ObjectType::Coin:
            infiniteObject.SetParent(coinParent.get());
            break;
        default:
            break;
    }
}

// --- choosing ---------------------------------------------------------------

int InfiniteObjectManager::GetNextObjectIndex(ObjectType objectType, ObjectSpawnData spawnData) {
    // Returns a local index, not an object index, or -1 when the kind has no templates or none may
    // appear. Pass the result on with the same kind, for example to ObjectFromPool.
    const Kind kind = KindOf(objectType);
    if (!initialised || !kind.templates || kind.templates->empty()) return -1;
    const int count = static_cast<int>(kind.templates->size());
    // Scenery is judged by the scenery distance and all other kinds by the platform distance, both
    // of the history's active location. That location must therefore be set before choosing for a
    // branch.
    const float d = infiniteObjectHistory->GetTotalDistance(objectType == ObjectType::Scene);

    float total = 0.0f;
    for (int l = 0; l < count; ++l) {
        const auto i = static_cast<std::size_t>(kind.first + l);
        const bool can = appearanceRules[i]->CanSpawnObject(d, spawnData);
        objectCanSpawnCache[i] = can;
        if (!can) {
            // Written even though the template is skipped: the draw below reads the kind's whole
            // range, and a weight left from an earlier call would let a barred template be chosen.
            probabilityCache[i] = 0.0f;
            continue;
        }
        const float adjustment = appearanceRules[i]->ProbabilityAdjustment(d);
        // A forced template wins at once, without a random draw. If several are forced, the first
        // in list order is taken, and the entries after it keep their cached values from an
        // earlier call. The test comes before the multiplication, which would hide the marker
        // value.
        if (adjustment == AppearanceRules::kForced) {
            probabilityCache[i] = adjustment;
            return l;
        }
        const float weight = adjustment * appearanceProbability[i]->GetProbability(d);
        probabilityCache[i] = weight > 0.0f ? weight : 0.0f;  // a negative or undefined weight draws nothing
        total += probabilityCache[i];
    }
    // Nothing is drawn when all weights are 0, so such a call does not advance the random
    // sequence.
    if (!(total > 0.0f)) return -1;
    const float r = engine().random().Value();
    // Only this kind's part of the shared cache is passed, so positions count from the kind's
    // first template and match the local index returned for a forced one. The total must be the
    // sum of exactly these entries.
    return ChooseWeighted(std::span<const float>(probabilityCache)
                              .subspan(static_cast<std::size_t>(kind.first), static_cast<std::size_t>(count)),
                          total, r);
}

// --- saved layouts ----------------------------------------------------------

zd::Node* InfiniteObjectManager::CreateStartupObjects(bool tutorial) {
    // Each call makes a fresh copy outside the pools, and it does not depend on Init having run.
    // The result is null when the chosen layout has no template.
    const zd::TemplateRef& layout = tutorial ? tutorialObjects : startupObjects;
    const zd::Template* tmpl = layout.target.get();
    return tmpl ? engine().Instantiate(*tmpl) : nullptr;
}

// The keys are repeated as text in ListName and CheckCatalogue, which use them to point at a
// refused entry. The order within the five lists matters as well, since it sets the local indices
// and which forced template wins.
void InfiniteObjectManager::Visit(zd::Fields& f) {
    f.Field("prespawnCache", prespawnCache);
    f.Field("platforms", platforms);
    f.Field("platformParent", platformParent);
    f.Field("scenes", scenes);
    f.Field("sceneParent", sceneParent);
    f.Field("obstacles", obstacles);
    f.Field("obstacleParent", obstacleParent);
    f.Field("coins", coins);
    f.Field("coinParent", coinParent);
    f.Field("powerUps", powerUps);
    f.Field("powerUpParent", powerUpParent);
    f.Field("tutorialObjects", tutorialObjects);
    f.Field("startupObjects", startupObjects);
}

}  // namespace Corvane::InfiniteGenerator
