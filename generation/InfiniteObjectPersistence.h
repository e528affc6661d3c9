#pragma once
// A snapshot of the spawn history, carried by the root node of a saved track
// layout, so that a run which begins with the layout goes on as if the
// layout had been generated. The per-location values are flat arrays: for
// location L, the entry of object index i is at L * N + i (N = the number of
// templates), the entry of kind t at L * 5 + t. The chain ends refer to
// pieces inside the layout. The turn chains, the active location and the
// platform distance maps are not part of a snapshot.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "track_objects/InfiniteObject.h"

namespace Corvane::InfiniteGenerator {

class InfiniteObjectPersistence : public zd::Behaviour {
    ZD_COMPONENT(InfiniteObjectPersistence)
  public:
    using InfiniteObject = InfiniteObjects::InfiniteObject;

    std::vector<int> objectSpawnIndex;                 // 3 x N: template spawn index, -1 = never placed
    std::vector<int> objectTypeSpawnIndex;             // 15: per-kind placement counter, -1 = none yet
    std::vector<int> lastLocalIndex;                   // 15: local index of the kind's last template
    std::vector<float> lastObjectSpawnDistance;        // 3 x N: distance of the template's last placement
    std::vector<float> latestObjectTypeSpawnDistance;  // 15: distance of the kind's last placement
    std::vector<float> totalDistance;                  // 3: platform distance per location
    std::vector<float> totalSceneDistance;             // 3: scenery distance per location
    std::vector<float> objectLocationAngle;            // 3: heading (degrees) of the last platform
    std::vector<zd::Ref<InfiniteObject>> topPlatformObjectSpawned;     // 3: newest platform
    std::vector<zd::Ref<InfiniteObject>> bottomPlatformObjectSpawned;  // 3: oldest platform
    std::vector<zd::Ref<InfiniteObject>> topSceneObjectSpawned;        // 3: newest scenery piece
    std::vector<zd::Ref<InfiniteObject>> bottomSceneObjectSpawned;     // 3: oldest scenery piece
    std::vector<int> previousPlatformSection;            // 3: section the platforms last settled in
    std::vector<int> previousSceneSection;               // 3: section the scenery last settled in
    std::vector<bool> spawnedPlatformSectionTransition;  // 3: a platform transition is pending
    std::vector<bool> spawnedSceneSectionTransition;     // 3: a scenery transition is pending

    void Visit(zd::Fields& f) override;
};

}  // namespace Corvane::InfiniteGenerator
