#pragma once
// A scenery piece's appearance rules. Scenery stands beside the oldest
// platform it has not yet passed: a platform that needs a linked piece takes
// only the pieces linked to it, a linked piece goes only beside its
// platforms, and any other piece must fit in the platform distance not yet
// lined with scenery (less the length kept free at the platforms' end and,
// when asked, the width buffer).

#include <vector>

#include "track_objects/AppearanceRules.h"
#include "track_objects/PlatformPlacementRule.h"

namespace Corvane::InfiniteGenerator {

class ObjectCatalogue;

class SceneAppearanceRules : public AppearanceRules {
    ZD_COMPONENT(SceneAppearanceRules)
  public:
    std::vector<PlatformPlacementRule> linkedPlatforms;  // the platforms this piece goes beside

    void Init() override;
    // Also: every linked-platform rule naming `infiniteObject` learns its
    // index; that platform then needs a linked piece beside it, and this
    // piece marks a section change when the platform does.
    void AssignIndexToObject(InfiniteObject& infiniteObject, int index) override;
    bool CanSpawnObject(float distance, const ObjectSpawnData& spawnData) override;

    // From the catalogue's measuring: the width kept free between platforms
    // and scenery, and this piece's length (world units).
    void SetSizes(float buffer, float size);

    void Visit(zd::Fields& f) override;

  private:
    const ObjectCatalogue* infiniteObjectManager = nullptr;  // the catalogue's live instance
    float platformSceneWidthBuffer = 0.0f;                   // world units
    float zSize = 0.0f;                                      // world units; this piece's length
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::SceneAppearanceRules;
}  // namespace Corvane::InfiniteObjects
