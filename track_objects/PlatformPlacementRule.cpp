/*
 * Recognises a rule's platform template by node identity and exposes the rule's fields, except
 * platformIndex.
 */
#include "track_objects/PlatformPlacementRule.h"

#include "platform/core/Node.h"
#include "track_objects/InfiniteObject.h"

namespace Corvane::InfiniteGenerator {

bool PlatformPlacementRule::Names(const InfiniteObjects::InfiniteObject& infiniteObject) const {
    const zd::Template* target = platform.target.get();
    // Addresses are compared, so a different node with equal contents does not match.
    return target && &target->root() == &infiniteObject.node();
}

void PlatformPlacementRule::Visit(zd::Fields& f) {
    f.Field("platform", platform);
    f.Field("canSpawn", canSpawn);
}

}  // namespace Corvane::InfiniteGenerator
