#pragma once
// Spins its node about its own up axis at -50 degrees per second of game
// time (the turning pick-up).

#include "platform/core/Behaviour.h"

class rotatepower final : public zd::Behaviour {
    ZD_COMPONENT(rotatepower)
  public:
    static constexpr float kDegreesPerSecond = -50.0f;

    void Update() override;
};
