#pragma once
// What the appearance rules read of the spawn history: the active location's
// distances and placement counters. The history, InfiniteObjectHistory,
// implements it and keeps its live instance in `live` while it is alive.
//
// Object indexes number all templates of the catalogue (ObjectCatalogue.h);
// every query trusts its argument to be one of the catalogue's.

#include "game/shared/SharedEnums.h"

namespace Corvane::InfiniteGenerator {

class SpawnHistory {
  public:
    using ObjectType = InfiniteObjects::ObjectType;

    virtual ~SpawnHistory() = default;

    // The scenery distance (true) or the platform distance (false).
    virtual float GetTotalDistance(bool isSceneObject) const = 0;
    // Placements of the kind so far, counted from 0; -1 before the first.
    virtual int GetObjectTypeSpawnIndex(ObjectType objectType) const = 0;
    // The kind's placement counter when the template was last placed; -1 when never.
    virtual int GetObjectSpawnIndex(int objectIndex) const = 0;
    // The distance at which the template was last placed.
    virtual float GetSpawnDistance(int objectIndex) const = 0;
    // The distance at which the kind was last placed; -1 when never.
    virtual float GetLastObjectTypeSpawnDistance(ObjectType objectType) const = 0;
    // Local index of the kind's last template; -1 when none.
    virtual int GetLastLocalIndex(ObjectType objectType) const = 0;
    // Local index of the oldest platform the scenery has not yet passed; -1 when none.
    virtual int GetFirstPlatformIndex() const = 0;

    static inline const SpawnHistory* live = nullptr;  // the history's live instance, or none
};

}  // namespace Corvane::InfiniteGenerator
