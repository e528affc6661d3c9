#pragma once
// Tilts its node with the device: it turns towards 20 degrees of pitch and a
// roll of -100 degrees per g of sideways acceleration, closing 80 % of the
// gap in each 1/60 s of game time. The easing is scaled to the frame time,
// so it looks the same at any frame rate and stands still while game time
// does.

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"

class aaa final : public zd::Behaviour {
    ZD_COMPONENT(aaa)
  public:
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};  // kept for the designer data; not read

    static constexpr float kPitch = 20.0f;                 // degrees
    static constexpr float kRollPerG = -100.0f;            // degrees per g of sideways acceleration
    static constexpr float kShareLeftPerStep = 0.2f;       // of the gap, after each reference step
    static constexpr float kReferenceStep = 1.0f / 60.0f;  // seconds

    void Visit(zd::Fields& f) override;
    void Update() override;
};
