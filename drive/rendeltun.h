#pragma once
// A score gate: when the player's car (a collider on layer "Player") leaves
// its trigger volume it removes its node and scores one pass (+10) in the
// drive game. It scores once, however many of the car's colliders leave it.

#include "platform/core/Behaviour.h"

class rendeltun final : public zd::Behaviour {
    ZD_COMPONENT(rendeltun)
  public:
    void OnVolumeExit(zd::Collider& other) override;

  private:
    bool passed_ = false;
};
