/*
 * Narrows the base rules for collidables with two further tests, one on the last platform placed
 * and one on the lanes it offers. Init and AssignIndexToObject run the base step and then prepare
 * the collidable and the placement rules that CanSpawnObject reads.
 */
#include "track_objects/CollidableAppearanceRules.h"

#include "platform/core/Node.h"
#include "track_objects/CollidableObject.h"
#include "track_objects/SpawnHistory.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(CollidableAppearanceRules, "CollidableAppearanceRules")

void CollidableAppearanceRules::Init() {
    AppearanceRules::Init();
    collidableObject = node().GetComponent<InfiniteObjects::CollidableObject>();
}

void CollidableAppearanceRules::AssignIndexToObject(InfiniteObject& infiniteObject, int index) {
    AppearanceRules::AssignIndexToObject(infiniteObject, index);
    for (PlatformPlacementRule& rule : avoidPlatforms)
        if (rule.Names(infiniteObject)) rule.platformIndex = index;
}

bool CollidableAppearanceRules::CanSpawnObject(float distance, const ObjectSpawnData& spawnData) {
    if (!AppearanceRules::CanSpawnObject(distance, spawnData)) return false;
    if (!avoidPlatforms.empty()) {
        // The rules cannot be checked without a history, so the object is refused rather than let
        // through.
        if (!infiniteObjectHistory) return false;
        const int platform = infiniteObjectHistory->GetLastLocalIndex(InfiniteObjects::ObjectType::Platform);
        for (const PlatformPlacementRule& rule : avoidPlatforms)
            if (!rule.Holds(platform)) return false;
    }
    // One shared lane is enough: left and right give mask 5, so a platform offering only the
    // centre (2) is refused, while centre and right (6) leaves 4 and passes. A template without a
    // collidable is refused.
    return collidableObject && (collidableObject->GetSlotPositionsMask() & spawnData.slotPositions) != 0;
}

void CollidableAppearanceRules::Visit(zd::Fields& f) {
    AppearanceRules::Visit(f);
    f.Field("avoidPlatforms", avoidPlatforms);
}

}  // namespace Corvane::InfiniteGenerator
