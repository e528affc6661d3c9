#pragma once
// Hands its own node back to its pool `time` seconds after the node was
// spawned. Needs the manager's spawnDespawnMessages: the "OnSpawn" message
// starts the countdown.

#include "platform/core/Behaviour.h"

namespace Stashbay {

class DespawnIn final : public zd::Behaviour {
    ZD_COMPONENT(DespawnIn)
  public:
    float time = 0.0f;  // seconds of game time from spawn to despawn, >= 0, default 0

    static void Describe(zd::TypeBuilder<DespawnIn>& t);
    void Visit(zd::Fields& f) override;

    void OnSpawn();

  private:
    zd::Routine Destroy();
};

}  // namespace Stashbay
