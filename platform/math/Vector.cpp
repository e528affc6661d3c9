/*
 * Provides 2D and 3D vector arithmetic on glm types, with lengths, angles and projections built on
 * Dot and Cross. The overloads for clamping and stepping share one template per operation, which
 * picks the matching Dot by argument type. Functions that divide by a length or its square first
 * test for degenerate input and return early. Heading and HeadingDirection convert between a
 * direction and a yaw measured from +z.
 */
#include "platform/math/Vector.h"

#include <cmath>
#include <limits>

#include "platform/math/Scalar.h"

namespace zd {

namespace {

// Below this product of squared lengths an angle is meaningless.
constexpr float kAngleDenominatorEpsilon = 1e-15f;

template <typename V>
V ClampMagnitudeImpl(V v, float maxLength) {
    maxLength = std::fmax(maxLength, 0.0f);
    const float sqr = Dot(v, v);
    // A zero vector leaves here, before the division. So does any finite vector under an infinite
    // maxLength, which is what SmoothDamp passes by default.
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

template <typename V>
V MoveTowardsImpl(V current, V target, float maxDistance) {
    const V diff = target - current;
    const float sqr = Dot(diff, diff);
    // Squaring drops the sign, so a negative maxDistance has to skip the reach test: -2 would
    // square to 4 and snap to a target 1 away instead of backing off by 2. The zero test comes
    // first because the step below divides by the length.
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    return current + diff * (maxDistance / std::sqrt(sqr));
}

}  // namespace

// The tolerance is absolute, about 1e-5 whatever the size of the vectors, and not transitive:
// points at 0, 0.8e-5 and 1.6e-5 on an axis match their neighbours, but the two ends differ.
bool VecEqual(glm::vec2 a, glm::vec2 b) {
    return SqrMagnitude(a - b) < kVectorEqualSqrThreshold;
}
bool VecEqual(glm::vec3 a, glm::vec3 b) {
    return SqrMagnitude(a - b) < kVectorEqualSqrThreshold;
}

float Dot(glm::vec2 a, glm::vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Dot(glm::vec3 a, glm::vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Order sets the sign: Cross(kForward, kRight) is kUp, so a turn from +z to +x is positive about
// up, in line with Heading.
glm::vec3 Cross(glm::vec3 a, glm::vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float SqrMagnitude(glm::vec2 v) {
    return Dot(v, v);
}
float SqrMagnitude(glm::vec3 v) {
    return Dot(v, v);
}
float Magnitude(glm::vec2 v) {
    return std::sqrt(Dot(v, v));
}
float Magnitude(glm::vec3 v) {
    return std::sqrt(Dot(v, v));
}
float Distance(glm::vec2 a, glm::vec2 b) {
    return Magnitude(a - b);
}
float Distance(glm::vec3 a, glm::vec3 b) {
    return Magnitude(a - b);
}

glm::vec2 Normalized(glm::vec2 v) {
    const float mag = Magnitude(v);
    // A NaN magnitude fails this comparison as well and yields the zero vector.
    return mag > kVectorEpsilon ? v / mag : glm::vec2(0.0f);
}

glm::vec3 Normalized(glm::vec3 v) {
    const float mag = Magnitude(v);
    return mag > kVectorEpsilon ? v / mag : glm::vec3(0.0f);
}

// atan2 of |cross| and dot keeps precision for nearly parallel vectors, where
// acos of the normalised dot product loses most of it.
float Angle(glm::vec2 from, glm::vec2 to) {
    // The test is on the product, so two short vectors can fail together: lengths of 1e-4 each
    // give 1e-16 and an angle of 0, though Normalized accepts both.
    if (SqrMagnitude(from) * SqrMagnitude(to) < kAngleDenominatorEpsilon) return 0.0f;
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Rad2Deg;
}

float Angle(glm::vec3 from, glm::vec3 to) {
    if (SqrMagnitude(from) * SqrMagnitude(to) < kAngleDenominatorEpsilon) return 0.0f;
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Rad2Deg;
}

// Only the sign of the dot product with axis matters, so axis need not be unit length. A zero dot
// keeps the angle positive, so opposite vectors give +180.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    const float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

glm::vec3 Project(glm::vec3 v, glm::vec3 onNormal) {
    const float sqr = SqrMagnitude(onNormal);
    if (sqr < std::numeric_limits<float>::min()) return glm::vec3(0.0f);
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6
    // / 4 = 1.5 times the normal, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

// With a (near) zero normal Project returns zero, so v comes back unchanged.
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal) {
    return v - Project(v, planeNormal);
}

glm::vec2 Scale(glm::vec2 a, glm::vec2 b) {
    return a * b;
}
glm::vec3 Scale(glm::vec3 a, glm::vec3 b) {
    return a * b;
}

glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
glm::vec2 LerpUnclamped(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}
glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}

float Heading(glm::vec3 direction) {
    // Without this test a vertical direction whose z is -0 could read as 180, since atan2 looks at
    // the sign of zero.
    if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
    // Passing x before z measures from +z; atan2 gives -90 for -x, which Repeat turns into 270.
    return Repeat(std::atan2(direction.x, direction.z) * Rad2Deg, 360.0f);
}

glm::vec3 HeadingDirection(float degrees) {
    const float rad = degrees * Deg2Rad;
    return {std::sin(rad), 0.0f, std::cos(rad)};
}

}  // namespace zd
