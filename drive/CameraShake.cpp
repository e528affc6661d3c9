/*
 * Displaces the camera node by a random, fading offset. AfterUpdate adds the offset and keeps it
 * in offset_; the next Update, or OnDisable, subtracts that same amount, so offsets don't pile up.
 */
#include "drive/CameraShake.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

ZD_DEFINE_COMPONENT(CameraShake)

void CameraShake::Shake(float newStrength, float seconds) {
    if (seconds <= 0.0f || newStrength <= 0.0f) return;
    // Strength left in the current shake: 1.0 over 2 s with 0.5 s to go leaves 0.25, so a new 0.2
    // is dropped.
    const float now = remaining > 0.0f && duration > 0.0f ? strength * remaining / duration : 0.0f;
    if (newStrength < now) return;
    strength = newStrength;
    duration = seconds;
    remaining = seconds;
}

void CameraShake::TakeBack() {
    if (offset_ == glm::vec3(0.0f)) return;
    node().SetPosition(node().position() - offset_);
    offset_ = glm::vec3(0.0f);
}

void CameraShake::Update() {
    TakeBack();
}

void CameraShake::AfterUpdate() {
    if (remaining <= 0.0f) return;
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;  // game time stands: the camera stands too
    remaining = std::max(0.0f, remaining - dt);
    const float amplitude = strength * (duration > 0.0f ? remaining / duration : 0.0f);
    offset_ = glm::vec3(Jolt(), Jolt(), Jolt() * 0.5f) * amplitude;
    node().SetPosition(node().position() + offset_);
}

void CameraShake::OnDisable() {
    TakeBack();
    remaining = 0.0f;
}

float CameraShake::Jolt() {
    // xorshift32: a value in [-1, 1].
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Low 16 bits: 0 gives -1, 65535 gives 1.
    return static_cast<float>(seed_ & 0xffffu) / 32767.5f - 1.0f;
}
