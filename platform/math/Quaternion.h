#pragma once

// Rotation helpers on glm::quat. Angles are in degrees. Euler angles apply Z
// (roll) first, then X (pitch), then Y (yaw): Euler(e) == Y * X * Z, so a
// positive pitch turns +z toward -y and a positive yaw turns +z toward +x.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zd {

inline constexpr glm::quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat Euler(glm::vec3 degrees);
glm::quat Euler(float x, float y, float z);
// Each component in [0, 360). The pitch is chosen in [-90, 90] before wrapping,
// so (100, 0, 0) reads back as (80, 180, 180). At a pitch of +-90 the roll is
// reported as 0 and folded into the yaw.
glm::vec3 EulerAngles(glm::quat q);

// Identity for a (near) zero axis; the axis need not be unit length.
glm::quat AngleAxis(float degrees, glm::vec3 axis);

// Rotation taking +z to forward with its +y as close to up as possible.
// Identity for a zero forward. When forward is parallel to up (or up is zero)
// any up is equally close; the result is then the shortest turn from +z.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

// Shortest turn taking the direction of from onto that of to. Identity if
// either is zero. Opposite directions turn 180 degrees about an axis as close
// to world up as possible, so flipping a horizontal heading is a pure yaw.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

// The interpolations take the shorter path and return unit quaternions.
glm::quat Slerp(glm::quat a, glm::quat b, float t);  // t clamped to [0, 1]
glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t);
glm::quat Lerp(glm::quat a, glm::quat b, float t);  // normalised linear, t clamped to [0, 1]
glm::quat LerpUnclamped(glm::quat a, glm::quat b, float t);

// Angle in degrees of the rotation between a and b, [0, 180]. q and -q are the same rotation.
float Angle(glm::quat a, glm::quat b);
// Identity for a zero quaternion.
glm::quat Inverse(glm::quat q);
// Turns from toward to by at most maxDegreesDelta without overshooting.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta);

}  // namespace zd
