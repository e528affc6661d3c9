/*
 * Hands the sixteen lists of a snapshot to a field visitor, each under the name of its member. One
 * function thus names the snapshot's whole content; sizes and index layout are set by the code
 * that fills the lists.
 */
#include "generation/InfiniteObjectPersistence.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(InfiniteObjectPersistence, "InfiniteObjectPersistence")

void InfiniteObjectPersistence::Visit(zd::Fields& f) {
    f.Field("objectSpawnIndex", objectSpawnIndex);
    // Lists per kind hold five entries for each location: kind 2 of location 1 is entry 1 * 5 + 2
    // = 7.
    f.Field("objectTypeSpawnIndex", objectTypeSpawnIndex);
    f.Field("lastLocalIndex", lastLocalIndex);
    f.Field("lastObjectSpawnDistance", lastObjectSpawnDistance);
    f.Field("latestObjectTypeSpawnDistance", latestObjectTypeSpawnDistance);
    f.Field("totalDistance", totalDistance);
    f.Field("totalSceneDistance", totalSceneDistance);
    f.Field("objectLocationAngle", objectLocationAngle);
    f.Field("topPlatformObjectSpawned", topPlatformObjectSpawned);
    f.Field("bottomPlatformObjectSpawned", bottomPlatformObjectSpawned);
    f.Field("topSceneObjectSpawned", topSceneObjectSpawned);
    f.Field("bottomSceneObjectSpawned", bottomSceneObjectSpawned);
    f.Field("previousPlatformSection", previousPlatformSection);
    f.Field("previousSceneSection", previousSceneSection);
    f.Field("spawnedPlatformSectionTransition", spawnedPlatformSectionTransition);
    f.Field("spawnedSceneSectionTransition", spawnedSceneSectionTransition);
}

}  // namespace Corvane::InfiniteGenerator
