#pragma once
// A collidable's appearance rules: it goes only on (or never on) the
// platforms its placement rules name, and only when the platform being
// filled offers one of its lanes.

#include <vector>

#include "track_objects/AppearanceRules.h"
#include "track_objects/PlatformPlacementRule.h"

namespace Corvane::InfiniteObjects {
class CollidableObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

class CollidableAppearanceRules : public AppearanceRules {
    ZD_COMPONENT(CollidableAppearanceRules)
  public:
    std::vector<PlatformPlacementRule> avoidPlatforms;  // every one must hold for the last platform placed

    // Also takes the collidable on the same template, for its lanes.
    void Init() override;
    // Also: every placement rule naming `infiniteObject` learns its index.
    void AssignIndexToObject(InfiniteObject& infiniteObject, int index) override;
    bool CanSpawnObject(float distance, const ObjectSpawnData& spawnData) override;

    void Visit(zd::Fields& f) override;

  private:
    const InfiniteObjects::CollidableObject* collidableObject =
        nullptr;  // the collidable on the same template
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::CollidableAppearanceRules;
}  // namespace Corvane::InfiniteObjects
