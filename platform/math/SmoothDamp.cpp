#include "platform/math/SmoothDamp.h"

#include <algorithm>

#include "platform/math/Vector.h"

namespace zd {

namespace {

constexpr float kShortestSmoothTime = 0.0001f;

// The spring's decay over one step of x = omega * dt, as the cubic
// approximation of exp(-x) that keeps the step stable for any dt.
float Decay(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);
    const glm::vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const glm::vec3 goal = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;
    // Never past the target: the step may not cross the plane through it.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace zd
