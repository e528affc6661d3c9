#pragma once
// Demonstration of a pool made at run time: registers its own pool, fills it
// and spawns a copy every `delay` seconds at a random point within 25 units
// of the world origin, for ever (the pool grows as needed).

#include <memory>

#include "drive/pool/Pool.h"
#include "platform/core/Behaviour.h"

class PoolSpawner final : public zd::Behaviour {
    ZD_COMPONENT(PoolSpawner)
  public:
    std::shared_ptr<Stashbay::Pool> pool;  // size 100, growth allowed; its template is a setting
    float delay = 0.1f;                    // seconds of game time between spawns, default 0.1

    PoolSpawner();
    void Visit(zd::Fields& f) override;
    void Start() override;

  private:
    zd::Routine SpawnLoop();
};
