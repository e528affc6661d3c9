#pragma once
// Whether a track template may be placed now, and by what factor its weight
// changes because of what was placed recently. Every template carries one
// (this class for obstacles, coins and templates of no special kind, or a
// subclass for platforms, scenery, collidables and power-ups). The catalogue
// calls Init once per template, AssignIndexToObject for every pair of
// templates, then CanSpawnObject and, if it allowed, ProbabilityAdjustment
// at every choice of the template's kind.
//
// Evaluation reads only the indexes learnt at set-up and the spawn history's
// arrays, and changes nothing.

#include <vector>

#include "platform/core/Behaviour.h"
#include "track_objects/ObjectRuleMap.h"
#include "track_objects/ObjectSpawnData.h"

namespace Corvane::InfiniteObjects {
class InfiniteObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

class SpawnHistory;

class AppearanceRules : public zd::Behaviour {
    ZD_COMPONENT(AppearanceRules)
  public:
    using InfiniteObject = InfiniteObjects::InfiniteObject;

    // The weight factor that means "place this object now".
    static constexpr float kForced = 3.4028235e38f;

    std::vector<ObjectRuleMap> avoidObjectRuleMaps;        // every map must allow the object
    std::vector<ObjectRuleMap> probabilityAdjustmentMaps;  // the map of the most recent target decides

    // --- virtual operations, in slot order
    // Takes the history and the track object on the same node, and readies
    // every map for its targets' indexes.
    virtual void Init();
    // Every map whose target is `infiniteObject`'s template learns `index`.
    virtual void AssignIndexToObject(InfiniteObject& infiniteObject, int index);
    // False outside the object's sections or when an avoid map forbids it.
    virtual bool CanSpawnObject(float distance, const ObjectSpawnData& spawnData);

    // 1 when no map applies; kForced when an applying map forces the object;
    // otherwise the weight of the map whose target lies nearest behind (the
    // earlier map on a tie). A map whose target is not in the catalogue logs
    // an error and does not apply.
    float ProbabilityAdjustment(float distance);

    InfiniteObject* GetInfiniteObject() const { return thisInfiniteObject; }

    void Visit(zd::Fields& f) override;

  protected:
    const SpawnHistory* infiniteObjectHistory = nullptr;  // the spawn history's live instance
    InfiniteObject* thisInfiniteObject = nullptr;         // the track object on the same template
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::AppearanceRules;
}  // namespace Corvane::InfiniteObjects
