#pragma once
// The appearance limits of an object relative to one target template: a
// list of rules, all measured against the target's last placement. The
// target's object index is learnt once, when the catalogue numbers its
// templates; evaluation reads only that index and the spawn history.

#include <vector>

#include "game/shared/SharedEnums.h"
#include "platform/core/Fields.h"
#include "track_objects/ScoreObjectCountRule.h"

namespace Corvane::InfiniteObjects {
class InfiniteObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

class SpawnHistory;

struct ObjectRuleMap {
    using ObjectType = InfiniteObjects::ObjectType;

    zd::TemplateRef targetObject;             // the template the rules measure from; may be unset
    std::vector<ScoreObjectCountRule> rules;  // every one must allow the object
    int targetObjectIndex = -1;               // the target's object index; -1 until the catalogue assigns it
    bool targetObjectIsScene = false;         // the target is a scenery piece
    ObjectType targetObjectType = ObjectType::Last;  // the target's kind; Last while unassigned
    ObjectType thisObjectType = ObjectType::Last;    // the kind of the object that owns the map

    ObjectRuleMap() = default;
    ObjectRuleMap(const zd::TemplateRef& io, const ScoreObjectCountRule& r) : targetObject(io), rules{r} {}

    // Learns the target's object index when `infiniteObject` is the track
    // object of the target template.
    void AssignIndexToObject(const InfiniteObjects::InfiniteObject& infiniteObject, int index);
    bool CanSpawnObject(float distance) const;
    // The first rule that applies gives `probability`, and `localDistance` is
    // how far the track of the target's kind has run since the target. False
    // when no rule applies or the target is not in the catalogue.
    bool ProbabilityAdjustment(const SpawnHistory& infiniteObjectHistory, float distance,
                               float& localDistance, float& probability) const;

    void Visit(zd::Fields& f);
};

}  // namespace Corvane::InfiniteGenerator
