#pragma once
// A phone's acceleration as the engine reads it (Input::acceleration: in g,
// along the screen's axes, x to the right, y up, z out of the screen, so a
// phone lying face up reads (0, 0, -1) and one tilted to the right has a
// positive x) from what a browser reports of the device. The browser gives
// both in the device's own axes (as held upright); `screenAngle` is the
// screen's rotation from that (screen.orientation.angle: 0, 90, 180 or
// 270, counter-clockwise), so the tilt follows the picture in landscape too.

#include <glm/vec3.hpp>

namespace zd {

inline constexpr float kStandardGravity = 9.80665f;  // m/s² in one g

// From devicemotion's accelerationIncludingGravity (m/s²; a phone at rest
// face up reads +9.81 along z).
glm::vec3 AccelerationFromMotion(glm::vec3 includingGravity, int screenAngle);

// From deviceorientation's beta (front to back, degrees in [-180, 180)) and
// gamma (left to right, degrees in [-90, 90)); alpha (the compass) does not
// change where gravity points.
glm::vec3 AccelerationFromOrientation(float beta, float gamma, int screenAngle);

}  // namespace zd
