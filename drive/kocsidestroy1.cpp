/*
 * The player's exit from the volume runs one chain: score the pass, place the next traffic car
 * from the pool, then hand this one back.
 */
#include "drive/kocsidestroy1.h"

#include "drive/DemoScene.h"
#include "drive/DriveCommon.h"
#include "drive/Manager_Game.h"
#include "drive/pool/PoolsManager.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(kocsidestroy1)

void kocsidestroy1::Visit(zd::Fields& f) {
    f.Field("obj", obj);
}

void kocsidestroy1::Start() {
    Manager = engine().Find(kPoolsManagerNode);
}

void kocsidestroy1::OnVolumeExit(zd::Collider& other) {
    if (!OnLayer(other, kPlayerLayer)) return;
    if (Manager_Game* game = Manager_Game::instance.get()) game->AddOnePoint();
    Spawning();
    // Comes last because Spawning measures from this node's position, which parking the copy can
    // change.
    Stashbay::PoolsManager::Despawn(&node());
}

void kocsidestroy1::Spawning() {
    // Covers a call that arrives before Start has found the manager.
    if (!Manager) Manager = engine().Find(kPoolsManagerNode);
    const DemoScene* traffic = Manager ? Manager->GetComponent<DemoScene>() : nullptr;
    if (!traffic) return;
    const float r = engine().random().Value();
    // With r at 0.5 the next car stands 336.5 units beyond this one.
    SpawnPooled(*this, traffic->templates, node().position() + glm::vec3(0.0f, 0.0f, 320.0f + r * 33.0f));
}
