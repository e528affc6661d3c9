/*
 * Answers two questions from one rule and the spawn history: may the object be placed, and does a
 * replacement weight apply. CanSpawnObject refuses until the gap to the target has grown past the
 * limits, whereas ProbabilityAdjustment returns a weight only while the gap is still within them.
 * Neither changes the rule or the history, which must be handed over first.
 */
#include "track_objects/ScoreObjectCountRule.h"

#include <cassert>
#include <limits>

#include "track_objects/SpawnHistory.h"

namespace Corvane::InfiniteGenerator {

namespace {
constexpr float kForced = std::numeric_limits<float>::max();
}  // namespace

bool ScoreObjectCountRule::CanSpawnObject(float distance, ObjectType thisObjectType, int targetObjectIndex,
                                          ObjectType targetObjectType) const {
    // This return comes first, so an inactive rule skips the own-kind limit as well.
    if (!probability.WithinDistance(distance)) return true;
    assert(infiniteObjectHistory && "the owning rules' Init hands over the history");
    const SpawnHistory& history = *infiniteObjectHistory;
    // Where the object would go, in its own kind's distance.
    const float total = history.GetTotalDistance(thisObjectType == ObjectType::Scene);
    if (minDistanceSameObjectType &&
        total - history.GetLastObjectTypeSpawnDistance(thisObjectType) <= static_cast<float>(minDistance))
        return false;

    if (targetObjectIndex == -1) return true;
    const int targetSpawnIndex = history.GetObjectSpawnIndex(targetObjectIndex);
    if (targetSpawnIndex == -1) return true;
    // With minObjectSeparation 2 and the target at spawn index 5, a kind index up to 7 is refused
    // and 8 passes.
    if (history.GetObjectTypeSpawnIndex(targetObjectType) - targetSpawnIndex <= minObjectSeparation)
        return false;
    // Measured from where the target was placed to where the object would go.
    return total - history.GetSpawnDistance(targetObjectIndex) > static_cast<float>(minDistance);
}

float ScoreObjectCountRule::ProbabilityAdjustment(float distance, int targetObjectIndex,
                                                  ObjectType targetObjectType) const {
    assert(infiniteObjectHistory && "the owning rules' Init hands over the history");
    const SpawnHistory& history = *infiniteObjectHistory;
    const int targetSpawnIndex = history.GetObjectSpawnIndex(targetObjectIndex);
    if (targetSpawnIndex == -1) return -1.0f;
    // Zero switches a limit off here; with both at 0 the target counts as recent for as long as
    // the history has a spawn index for it.
    if (minObjectSeparation != 0 &&
        history.GetObjectTypeSpawnIndex(targetObjectType) - targetSpawnIndex > minObjectSeparation)
        return -1.0f;
    // Measured in the target kind's distance, whereas CanSpawnObject uses that of the object being
    // placed.
    if (minDistance != 0 && history.GetTotalDistance(targetObjectType == ObjectType::Scene) -
                                    history.GetSpawnDistance(targetObjectIndex) >
                                static_cast<float>(minDistance))
        return -1.0f;
    return forceOccurance ? kForced : probability.GetValue(distance);
}

void ScoreObjectCountRule::Visit(zd::Fields& f) {
    f.Field("minDistanceSameObjectType", minDistanceSameObjectType);
    f.Field("minDistance", minDistance);
    f.Field("minObjectSeparation", minObjectSeparation);
    f.Field("forceOccurance", forceOccurance);
    f.Field("probability", probability);
}

}  // namespace Corvane::InfiniteGenerator
