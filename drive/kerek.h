#pragma once
// Moves its node along world +z at a steady speed, after all other
// per-frame work (scenery that drives alongside the car).

#include "platform/core/Behaviour.h"

class kerek final : public zd::Behaviour {
    ZD_COMPONENT(kerek)
  public:
    float speed = 0.0f;  // world units per second along +z; negative goes back; default 0

    void Visit(zd::Fields& f) override;
    void AfterUpdate() override;
};
