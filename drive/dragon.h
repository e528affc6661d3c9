#pragma once
// Moves its rigid body along world +z at a steady speed, one physics step at
// a time, so that what it meets is pushed rather than passed through.

#include "platform/core/Behaviour.h"

class dragon final : public zd::Behaviour {
    ZD_COMPONENT(dragon)
  public:
    float speed = 0.0f;  // world units per second along +z; negative goes back; default 0

    void Visit(zd::Fields& f) override;
    void OnPhysicsStep() override;
};
