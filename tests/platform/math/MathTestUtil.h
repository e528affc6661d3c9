/*
 * Lets the math tests compare glm values within a tolerance and print them readably when they
 * differ. VecNear and SameRotation return an assertion result whose message prints both values
 * through the PrintTo overloads and adds the size of the gap. The plain helpers return a number or
 * a bool for use inside other checks.
 */
#pragma once

// Assertions for math tests. Reference values are computed in double so a
// check does not share the float rounding of the code under test.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace glm {
// These overloads sit in namespace glm because GoogleTest finds PrintTo by the namespace of the
// argument's type.
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(w=" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
}  // namespace glm

namespace zd::test {

inline ::testing::AssertionResult VecNear(glm::vec3 actual, glm::vec3 expected, double tolerance = 1e-5) {
    const double dx = double(actual.x) - expected.x, dy = double(actual.y) - expected.y,
                 dz = double(actual.z) - expected.z;
    const double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A NaN component makes the distance NaN, this comparison false and the check fail.
    if (dist <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", expected "
                                         << ::testing::PrintToString(expected) << " (off by " << dist << ")";
}

// Angle in degrees between the rotations a and b, independent of sign.
inline double RotationGapDegrees(glm::quat a, glm::quat b) {
    // Dividing by both lengths lets quaternions that are not unit length be compared by rotation
    // alone.
    const double la =
        std::sqrt(double(a.w) * a.w + double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    const double lb =
        std::sqrt(double(b.w) * b.w + double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    const double dot =
        (double(a.w) * b.w + double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / (la * lb);
    // q and -q are the same rotation, hence the absolute value. Rounding can push the dot just
    // above 1, where acos has no result, hence the cap. The dot is the cosine of half the angle:
    // for a quarter turn against identity it is 0.7071, acos gives 45 degrees, and doubling gives
    // 90.
    return 2.0 * std::acos(std::fmin(1.0, std::fabs(dot))) * 57.29577951308232;
}

inline ::testing::AssertionResult SameRotation(glm::quat actual, glm::quat expected,
                                               double toleranceDeg = 0.01) {
    const double gap = RotationGapDegrees(actual, expected);
    if (gap <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(actual) << ", expected "
           << ::testing::PrintToString(expected) << " (" << gap << " degrees apart)";
}

inline bool IsUnit(glm::quat q) {
    const double len =
        std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    return std::fabs(len - 1.0) < 1e-5;
}

// Difference of two angles in degrees, wrapped into [-180, 180).
inline double AngleGap(double a, double b) {
    // fmod keeps the sign of its first argument and stays within 360 of zero, so one correction is
    // enough. For 350 and 10 it gives 340, which becomes -20; a gap of exactly 180 becomes -180.
    double d = std::fmod(a - b, 360.0);
    if (d < -180.0) d += 360.0;
    if (d >= 180.0) d -= 360.0;
    return d;
}

}  // namespace zd::test
