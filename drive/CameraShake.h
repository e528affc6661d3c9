#pragma once
// A shake of the camera it sits on, for a moment of impact: Shake(strength,
// seconds) jolts the camera's position by up to `strength` world units,
// fading to nothing over `seconds` of game time. It sits after the chase
// camera on the same node: it adds its offset once the chase camera has
// placed the camera for the frame, and takes it back before the chase camera
// places it again, so following is left exactly as it was. Its jolts come
// from a random source of its own, so a shake never changes a run.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

class CameraShake final : public zd::Behaviour {
    ZD_COMPONENT(CameraShake)
  public:
    // --- run state
    float strength = 0.0f;   // world units at the start of the current shake
    float duration = 0.0f;   // seconds the current shake lasts
    float remaining = 0.0f;  // seconds left of it

    void Update() override;
    void AfterUpdate() override;
    void OnDisable() override;

    // Starts a shake, or a stronger one over a weaker one under way.
    void Shake(float strength, float seconds);
    // The camera's offset from where the chase camera put it this frame.
    glm::vec3 offset() const { return offset_; }

  private:
    void TakeBack();
    float Jolt();

    glm::vec3 offset_{0.0f};
    std::uint32_t seed_ = 0x9e3779b9u;
};
