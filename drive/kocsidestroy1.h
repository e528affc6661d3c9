#pragma once
// On every traffic-car template, with a trigger volume across the road at the
// car: when the player's car leaves the volume it has passed this car, which
// scores 10 points, places the next traffic car 320 to 353 units on, and goes
// back to its pool.

#include "platform/core/Behaviour.h"

class kocsidestroy1 final : public zd::Behaviour {
    ZD_COMPONENT(kocsidestroy1)
  public:
    zd::Ref<zd::Node> Manager;  // the "PoolsManager" node, found when the copy first starts
    zd::Ref<zd::Node> obj;      // designer reference; nothing reads it

    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnVolumeExit(zd::Collider& other) override;
    void Spawning();
};
