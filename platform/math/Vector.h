#pragma once

// Vector helpers on glm types: equality within a squared distance of
// 9.99999944e-11, directions, distances and projections.
// World space: x right, y up, +z forward.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zd {

inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Below this magnitude a vector counts as zero for normalisation.
inline constexpr float kVectorEpsilon = 1e-5f;
// Squared length of a difference under which two vectors compare equal (1e-5 squared in float).
inline constexpr float kVectorEqualSqrThreshold = 9.99999944e-11f;

bool VecEqual(glm::vec2 a, glm::vec2 b);
bool VecEqual(glm::vec3 a, glm::vec3 b);

float Dot(glm::vec2 a, glm::vec2 b);
float Dot(glm::vec3 a, glm::vec3 b);
glm::vec3 Cross(glm::vec3 a, glm::vec3 b);

float SqrMagnitude(glm::vec2 v);
float SqrMagnitude(glm::vec3 v);
float Magnitude(glm::vec2 v);
float Magnitude(glm::vec3 v);
float Distance(glm::vec2 a, glm::vec2 b);
float Distance(glm::vec3 a, glm::vec3 b);

// Zero vector when the magnitude is not above kVectorEpsilon.
glm::vec2 Normalized(glm::vec2 v);
glm::vec3 Normalized(glm::vec3 v);

// Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
float Angle(glm::vec2 from, glm::vec2 to);
float Angle(glm::vec3 from, glm::vec3 to);
// Angle from -> to, negative when the turn is clockwise looking down axis.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

// Zero when onNormal is (near) zero.
glm::vec3 Project(glm::vec3 v, glm::vec3 onNormal);
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal);

glm::vec2 Scale(glm::vec2 a, glm::vec2 b);
glm::vec3 Scale(glm::vec3 a, glm::vec3 b);

// Shortens v to maxLength if longer; a negative maxLength counts as 0.
glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength);
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t);  // t clamped to [0, 1]
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);  // t clamped to [0, 1]
glm::vec2 LerpUnclamped(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t);

// Steps toward target by at most maxDistance, landing exactly on it when within reach.
glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

// Yaw of a direction's xz projection in [0, 360): +z is 0, +x is 90. 0 for a
// vertical or zero direction.
float Heading(glm::vec3 direction);
// Unit vector in the xz plane for a yaw in degrees (inverse of Heading).
glm::vec3 HeadingDirection(float degrees);

}  // namespace zd
