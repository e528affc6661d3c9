/*
 * Decides whether a template may be placed and which one adjustment map sets its weight factor.
 * Init clears the targets in both map lists and hands every rule the spawn history,
 * AssignIndexToObject then fills in the target indexes, and both queries only read that state.
 * Indexes have to be assigned after Init, because running Init again wipes them.
 */
#include "track_objects/AppearanceRules.h"

#include <string>

#include "platform/core/Engine.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/SpawnHistory.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(AppearanceRules, "AppearanceRules")

namespace {

// An index of -1 marks a target not found yet, and ProbabilityAdjustment logs an error for a map
// that still holds it. Each rule keeps its own copy of the history pointer, so a different live
// history is picked up only when Init runs again.
void Ready(std::vector<ObjectRuleMap>& maps, InfiniteObjects::ObjectType owner, const SpawnHistory* history) {
    for (ObjectRuleMap& map : maps) {
        map.targetObjectIndex = -1;
        map.targetObjectType = InfiniteObjects::ObjectType::Last;
        map.targetObjectIsScene = false;
        map.thisObjectType = owner;
        for (ScoreObjectCountRule& rule : map.rules) rule.infiniteObjectHistory = history;
    }
}

}  // namespace

void AppearanceRules::Init() {
    infiniteObjectHistory = SpawnHistory::live;
    thisInfiniteObject = node().GetComponent<InfiniteObject>();
    const InfiniteObjects::ObjectType owner =
        thisInfiniteObject ? thisInfiniteObject->GetObjectType() : InfiniteObjects::ObjectType::Last;
    Ready(avoidObjectRuleMaps, owner, infiniteObjectHistory);
    Ready(probabilityAdjustmentMaps, owner, infiniteObjectHistory);
}

void AppearanceRules::AssignIndexToObject(InfiniteObject& infiniteObject, int index) {
    for (ObjectRuleMap& map : avoidObjectRuleMaps) map.AssignIndexToObject(infiniteObject, index);
    for (ObjectRuleMap& map : probabilityAdjustmentMaps) map.AssignIndexToObject(infiniteObject, index);
}

bool AppearanceRules::CanSpawnObject(float distance, const ObjectSpawnData& spawnData) {
    // Without a track object on the node the section test is skipped and the avoid maps alone
    // decide.
    if (thisInfiniteObject && !thisInfiniteObject->CanSpawnInSection(spawnData.section)) return false;
    for (const ObjectRuleMap& map : avoidObjectRuleMaps)
        if (!map.CanSpawnObject(distance)) return false;
    return true;
}

float AppearanceRules::ProbabilityAdjustment(float distance) {
    float result = 1.0f;
    // Starting at the largest float lets any smaller distance replace it. Local distances 30, 12
    // and 12 with weights 0.5, 2 and 0.1 give 2, since the strict comparison below keeps the
    // earlier map on a tie.
    float nearest = kForced;
    for (const ObjectRuleMap& map : probabilityAdjustmentMaps) {
        if (map.targetObjectIndex == -1) {
            const zd::Template* target = map.targetObject.target.get();
            engine().log().Error("ObjectRuleMap:ProbabilityAdjustment error: target object " +
                                 (target ? target->name() : std::string()) +
                                 " doesn't exist. Ensure the target object has been added to the Infinite "
                                 "Object Manager.");
            continue;
        }
        float localDistance = 0.0f;
        float probability = 0.0f;
        // With no history no map can apply, so the factor stays 1.
        if (!infiniteObjectHistory ||
            !map.ProbabilityAdjustment(*infiniteObjectHistory, distance, localDistance, probability))
            continue;
        // A forced result wins whatever its distance, even over a nearer target already found, and
        // later maps are not evaluated.
        if (probability == kForced) return kForced;
        if (localDistance < nearest) {
            result = probability;
            nearest = localDistance;
        }
    }
    return result;
}

void AppearanceRules::Visit(zd::Fields& f) {
    f.Field("avoidObjectRuleMaps", avoidObjectRuleMaps);
    f.Field("probabilityAdjustmentMaps", probabilityAdjustmentMaps);
}

}  // namespace Corvane::InfiniteGenerator
