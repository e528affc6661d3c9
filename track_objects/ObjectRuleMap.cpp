/*
 * Ties a list of count rules to one target template and answers two questions with them: whether
 * the owner may appear, and with what probability. AssignIndexToObject has to match the target
 * first; until then no probability is adjusted.
 */
#include "track_objects/ObjectRuleMap.h"

#include "platform/core/Node.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/SpawnHistory.h"

namespace Corvane::InfiniteGenerator {

void ObjectRuleMap::AssignIndexToObject(const InfiniteObjects::InfiniteObject& infiniteObject, int index) {
    const zd::Template* target = targetObject.target.get();
    if (!target || &target->root() != &infiniteObject.node()) return;
    targetObjectIndex = index;
    targetObjectType = infiniteObject.GetObjectType();
    targetObjectIsScene = targetObjectType == ObjectType::Scene;
}

bool ObjectRuleMap::CanSpawnObject(float distance) const {
    const ObjectType targetType = targetObjectIndex == -1 ? ObjectType::Last : targetObjectType;
    for (const ScoreObjectCountRule& rule : rules)
        if (!rule.CanSpawnObject(distance, thisObjectType, targetObjectIndex, targetType)) return false;
    return true;
}

bool ObjectRuleMap::ProbabilityAdjustment(const SpawnHistory& infiniteObjectHistory, float distance,
                                          float& localDistance, float& probability) const {
    if (targetObjectIndex == -1) return false;
    for (const ScoreObjectCountRule& rule : rules) {
        probability = rule.ProbabilityAdjustment(distance, targetObjectIndex, targetObjectType);
        // A rule returns -1 when it does not apply and the search goes on, so the order of the
        // rules decides which one wins.
        if (probability != -1.0f) {
            // With 120 units of track in total and the target spawned at 90, localDistance is 30.
            localDistance = infiniteObjectHistory.GetTotalDistance(targetObjectIsScene) -
                            infiniteObjectHistory.GetSpawnDistance(targetObjectIndex);
            return true;
        }
    }
    return false;
}

void ObjectRuleMap::Visit(zd::Fields& f) {
    f.Field("targetObject", targetObject);
    f.Field("rules", rules);
}

}  // namespace Corvane::InfiniteGenerator
