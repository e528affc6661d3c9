#pragma once
// Ties an object to one platform template: only with it (canSpawn) or never
// with it. The platform's index is learnt when the catalogue numbers its
// templates.

#include "platform/core/Fields.h"

namespace Corvane::InfiniteObjects {
class InfiniteObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::InfiniteGenerator {

struct PlatformPlacementRule {
    zd::TemplateRef platform;  // the platform template
    bool canSpawn = false;     // true: only with this platform; false: never with it
    int platformIndex = -1;    // the platform's local (= object) index; -1 while not in the catalogue

    PlatformPlacementRule() = default;
    PlatformPlacementRule(const zd::TemplateRef& p, bool c) : platform(p), canSpawn(c) {}

    // Whether `infiniteObject` is the track object of this rule's template.
    bool Names(const InfiniteObjects::InfiniteObject& infiniteObject) const;
    // Whether the rule holds when the platform in question has index `index`.
    bool Holds(int index) const { return (index == platformIndex) == canSpawn; }

    void Visit(zd::Fields& f);
};

}  // namespace Corvane::InfiniteGenerator
