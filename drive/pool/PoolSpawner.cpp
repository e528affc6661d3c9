/*
 * Registers its pool with the manager, fills it, and only then starts the endless loop, which
 * spawns first and waits afterwards.
 */
#include "drive/pool/PoolSpawner.h"

#include "drive/pool/PoolsManager.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(PoolSpawner)

PoolSpawner::PoolSpawner() : pool(std::make_shared<Stashbay::Pool>()) {
    pool->size = 100;
    pool->allowGrowth = true;
}

void PoolSpawner::Visit(zd::Fields& f) {
    f.Field("pool", *pool);
    f.Field("delay", delay);
}

void PoolSpawner::Start() {
    Stashbay::PoolsManager::RegisterPool(engine(), pool);
    pool->Initialize();
    StartRoutine("SpawnLoop", &PoolSpawner::SpawnLoop);
}

zd::Routine PoolSpawner::SpawnLoop() {
    for (;;) {
        // A random point of length 0.4 in the unit sphere ends up 10 units from the origin. The
        // quaternion takes w first, so this one means no rotation.
        pool->Spawn(engine().random().InsideUnitSphere() * 25.0f, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        co_await zd::WaitForSeconds(delay);
    }
}
