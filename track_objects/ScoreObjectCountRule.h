#pragma once
// One limit of an appearance rule relative to a target template: how far
// (in distance and in placements of the target's kind) the object must keep
// from the target's last placement, and, while the target is that recent,
// the weight that replaces the object's own, or that the object is forced.

#include "game/shared/SharedEnums.h"
#include "platform/core/Fields.h"
#include "track_objects/DistanceValue.h"

namespace Corvane::InfiniteGenerator {

class SpawnHistory;

struct ScoreObjectCountRule {
    using ObjectType = InfiniteObjects::ObjectType;

    bool minDistanceSameObjectType = false;  // also keep minDistance from the own kind's last placement
    int minDistance = 0;                     // world units, >= 0; 0 = no distance limit
    int minObjectSeparation = 0;             // placements of the target's kind, >= 0; 0 = none
    bool forceOccurance = false;  // while the target is recent, the object is placed next; default false
    DistanceValue probability;    // distances at which the rule is active, and the replacement weight
    const SpawnHistory* infiniteObjectHistory = nullptr;  // handed over by the owning rules' Init

    ScoreObjectCountRule() = default;
    ScoreObjectCountRule(int md, bool mdsot, int mos, const DistanceValue& p, bool fo)
        : minDistanceSameObjectType(mdsot),
          minDistance(md),
          minObjectSeparation(mos),
          forceOccurance(fo),
          probability(p) {}

    // Whether the object (of kind `thisObjectType`) may be placed at
    // `distance`, the total distance of its own kind. Outside the active
    // range the rule allows everything. `targetObjectIndex` -1: the map has
    // no target in the catalogue, and only the own-kind distance counts.
    bool CanSpawnObject(float distance, ObjectType thisObjectType, int targetObjectIndex,
                        ObjectType targetObjectType) const;
    // The replacement weight while the target is recent by both limits that
    // are set (FLT_MAX when forced); -1 when the rule does not apply.
    float ProbabilityAdjustment(float distance, int targetObjectIndex, ObjectType targetObjectType) const;

    void Visit(zd::Fields& f);
};

}  // namespace Corvane::InfiniteGenerator
