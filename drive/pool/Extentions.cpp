/*
 * Forwards to PoolsManager, taking the engine from the template's root so that callers need not
 * pass one; a null node is ignored there.
 */
#include "drive/pool/Extentions.h"

#include "drive/pool/PoolsManager.h"
#include "platform/core/Engine.h"

namespace Stashbay {

zd::Node* Extentions::Spawn(const zd::Template& original, const glm::vec3& position,
                            const glm::quat& rotation) {
    return PoolsManager::Spawn(original.root().engine(), original, position, rotation);
}

void Extentions::Despawn(zd::Node* node) {
    PoolsManager::Despawn(node);
}

}  // namespace Stashbay
