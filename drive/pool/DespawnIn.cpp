/*
 * Waits in a routine started by the spawn message, then passes the node to PoolsManager::Despawn,
 * which parks it if a pool still has it in use.
 */
#include "drive/pool/DespawnIn.h"

#include "drive/pool/PoolsManager.h"
#include "platform/core/Node.h"

namespace Stashbay {

ZD_DEFINE_COMPONENT_NAMED(DespawnIn, "Stashbay.DespawnIn")

void DespawnIn::Describe(zd::TypeBuilder<DespawnIn>& t) {
    t.Method("OnSpawn", &DespawnIn::OnSpawn);
}

void DespawnIn::Visit(zd::Fields& f) {
    f.Field("time", time);
}

void DespawnIn::OnSpawn() {
    StartRoutine("Destroy", &DespawnIn::Destroy);
}

zd::Routine DespawnIn::Destroy() {
    co_await zd::WaitForSeconds(time);
    PoolsManager::Despawn(&node());
}

}  // namespace Stashbay
