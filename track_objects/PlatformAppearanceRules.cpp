/*
 * Narrows the base rules' verdict for a platform by its turn and section settings, read from the
 * PlatformObject that Init looks up on the same node.
 */
#include "track_objects/PlatformAppearanceRules.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(PlatformAppearanceRules, "PlatformAppearanceRules")

void PlatformAppearanceRules::Init() {
    AppearanceRules::Init();
    platformObject = node().GetComponent<InfiniteObjects::PlatformObject>();
}

bool PlatformAppearanceRules::CanSpawnObject(float distance, const ObjectSpawnData& spawnData) {
    if (!AppearanceRules::CanSpawnObject(distance, spawnData)) return false;
    if (!platformObject) return false;
    const InfiniteObjects::PlatformObject& platform = *platformObject;
    if (spawnData.sectionTransition) {
        if (!platform.sectionTransition) return false;
        // An empty fromSection fits every pair of sections, whatever toSection holds.
        if (platform.fromSection.empty()) return true;
        // The two lists pair up by position; an entry without a partner pairs nothing.
        const std::size_t pairs = std::min(platform.fromSection.size(), platform.toSection.size());
        // With fromSection {1, 2} and toSection {2, 3}, a change from 1 to 2 passes at i = 0,
        // while 1 to 3 is refused because no single position holds both.
        for (std::size_t i = 0; i < pairs; ++i)
            if (platform.fromSection[i] == spawnData.prevSection &&
                platform.toSection[i] == spawnData.section)
                return true;
        return false;
    }
    if (spawnData.turnSpawned && (platform.leftTurn || platform.rightTurn)) return false;
    return !platform.sectionTransition;
}

}  // namespace Corvane::InfiniteGenerator
