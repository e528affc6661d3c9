#pragma once

// Critically damped smoothing towards a target: a spring that reaches the
// target in about `smoothTime` seconds without overshooting it. `velocity`
// carries the motion from one call to the next (pass a zero velocity each
// call for a step that eases in from rest every frame). A step never passes
// the target; a smoothTime of 0 or less counts as 0.0001 s, which closes all
// but a ten-thousandth of the gap in a frame of 1/60 s. A deltaTime of 0
// leaves current where it is.

#include <glm/vec3.hpp>

#include "platform/math/Scalar.h"

namespace zd {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
// maxSpeed limits the length of the step's velocity.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = Infinity);

}  // namespace zd
