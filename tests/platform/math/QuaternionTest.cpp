/*
 * Fixes the conventions and edge cases of the quaternion helpers: axis directions, Euler order,
 * look and from-to rotations, interpolation, angles and stepping. Rotations are mostly compared by
 * the angle between them, since q and -q turn vectors the same way, or by where they send the
 * basis vectors. Inputs with no unique answer, such as zero vectors, parallel axes or a pitch of
 * 90 degrees, are tested for a defined and usable result.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/math/Vector.h"
#include "tests/platform/math/MathTestUtil.h"

namespace zd {
namespace {

using test::SameRotation;
using test::VecNear;

// One rotation and the direction it must turn from into. With a single angle set, each row fixes
// the sign of one axis independently of the order in which axes are combined.
struct AxisCase {
    glm::vec3 euler;
    glm::vec3 from;
    glm::vec3 to;
};

TEST(QuaternionEuler, SingleAxisDirections) {
    const AxisCase cases[] = {
        {{0, 90, 0}, kForward, kRight},                                  // yaw turns +z toward +x
        {{0, -90, 0}, kForward, -kRight}, {{90, 0, 0}, kForward, -kUp},  // positive pitch looks down
        {{-90, 0, 0}, kForward, kUp},     {{0, 0, 90}, kRight, kUp},     // positive roll turns +x toward +y
        {{0, 180, 0}, kRight, -kRight},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        EXPECT_TRUE(VecNear(Euler(c.euler) * c.from, c.to));
    }
}

TEST(QuaternionEuler, AppliesRollThenPitchThenYaw) {
    const glm::vec3 cases[] = {{30, 60, 45}, {-20, 200, 10}, {80, -30, 170}, {10, 20, 30}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::PrintToString(e));
        // In a quaternion product the rightmost factor acts first, so this reads roll, then pitch,
        // then yaw. Swapping factors would give a different rotation for the rows with several
        // angles.
        const glm::quat expected = AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward);
        EXPECT_TRUE(SameRotation(Euler(e), expected));
        EXPECT_TRUE(SameRotation(Euler(e.x, e.y, e.z), expected));
    }
    // Yaw last means the final heading is the yaw even when pitched and rolled.
    EXPECT_NEAR(Heading(Euler(30, 60, 45) * kForward), 60.0f, 1e-3f);
}

struct RoundTripCase {
    glm::vec3 input;
    glm::vec3 expected;
};

// The same rotation has many angle triples, so the table fixes which one is returned. A pitch of
// 100 tips past vertical and faces backwards: it becomes 180 - 100 = 80, with yaw and roll both
// turned by 180. At exactly 90 only the difference of yaw and roll matters, so 30 and 20 come back
// as yaw 10 and roll 0.
TEST(QuaternionEuler, EulerAnglesRoundTrip) {
    const RoundTripCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},       {{0, 0, 0}, {0, 0, 0}},
        {{-30, -45, -60}, {330, 315, 300}},  // negatives wrap into [0, 360)
        {{0, -90, 0}, {0, 270, 0}},         {{360, 720, -360}, {0, 0, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // pitch past vertical is re-expressed within [-90, 90]
        {{-100, 10, 0}, {280, 190, 180}},   {{45, 190, 350}, {45, 190, 350}},
        {{89, 30, 20}, {89, 30, 20}},       {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // gimbal lock: roll folds into yaw (yaw - roll)
        {{-90, 30, 20}, {270, 50, 0}},  // looking up: yaw + roll
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        const glm::quat q = Euler(c.input);
        const glm::vec3 out = EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
            // Rounding can turn an expected 0 into 359.9999, which is close on the circle but far
            // apart as a plain number.
            EXPECT_NEAR(test::AngleGap(out[i], c.expected[i]), 0.0, 2e-3)
                << "component " << i << " of " << testing::PrintToString(out);
        }
        // Holds even where the angles changed, because a re-expressed triple must still describe
        // the same rotation.
        EXPECT_TRUE(SameRotation(Euler(out), q));
    }
}

// Every rotation, including ones near the gimbal pole, survives angles -> quat -> angles.
TEST(QuaternionEuler, SweepPreservesRotationAndRange) {
    // The pitches crowd around both poles, where yaw and roll become hard to tell apart and small
    // rounding errors grow. Values on either side of a pole test the switch into and out of the
    // special case.
    const float pitches[] = {-179, -91,   -90,    -89.999f, -89.99f, -89.9f, -45, 0,
                             30,   89.9f, 89.99f, 89.999f,  90,      90.01f, 135, 180};
    for (float x : pitches) {
        // Steps of 47 and 53 give varied mixes of yaw and roll instead of repeating the same right
        // angles. With 16 pitches, 12 yaws and 11 rolls the sweep covers 2112 rotations.
        for (float y = -180.0f; y <= 360.0f; y += 47.0f) {
            for (float z = -180.0f; z <= 360.0f; z += 53.0f) {
                const glm::quat q = Euler(x, y, z);
                const glm::vec3 out = EulerAngles(q);
                SCOPED_TRACE(testing::Message()
                             << "(" << x << ", " << y << ", " << z << ") -> " << testing::PrintToString(out));
                // Asserts end the test at the first bad rotation, so one mistake does not print
                // thousands of failures.
                ASSERT_TRUE(out.x >= 0 && out.x < 360 && out.y >= 0 && out.y < 360 && out.z >= 0 &&
                            out.z < 360);
                // This is the pitch range from -90 to 90 after wrapping, where -90 reads as 270.
                ASSERT_TRUE(out.x <= 90.0f || out.x >= 270.0f);
                // Uses half the default tolerance, 0.005 degrees.
                ASSERT_TRUE(SameRotation(Euler(out), q, 0.005));
            }
        }
    }
}

TEST(QuaternionEuler, EulerAnglesOfUnnormalisedQuaternion) {
    // Scaling by 3 changes the length but not the rotation, so the angles must come out as if the
    // input were unit length.
    const glm::quat q = Euler(10, 20, 30) * 3.0f;
    const glm::vec3 out = EulerAngles(q);
    EXPECT_TRUE(VecNear(out, {10, 20, 30}, 2e-3));
}

struct LookCase {
    glm::vec3 forward;
    glm::vec3 up;
};

TEST(QuaternionLookRotation, ForwardMapsToZAndUpStaysClosest) {
    // Neither vector has to be unit length, as the row with lengths 5 and 10 shows.
    const LookCase cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},           {{0, 0, -1}, {0, 1, 0}},
        {{1, 1, 1}, {0, 1, 0}},  {{0.3f, -0.8f, 0.2f}, {0, 1, 0}}, {{5, 0, 0}, {0, 10, 0}},
        {{0, 0, 1}, {1, 0, 0}},  // roll: up leans to +x
        {{1, 0, 0}, {0, 1, 1}},  // up not perpendicular: its projection is used
        {{0, -2, 1}, {0, 1, 0}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << testing::PrintToString(c.forward) << " up "
                                        << testing::PrintToString(c.up));
        const glm::quat q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(test::IsUnit(q));
        EXPECT_TRUE(VecNear(q * kForward, Normalized(c.forward)));
        // Up usually cannot be met exactly while forward is, so only its part perpendicular to
        // forward counts. For forward +x and up (0, 1, 1) the projection changes nothing but the
        // length.
        EXPECT_TRUE(VecNear(q * kUp, Normalized(ProjectOnPlane(c.up, c.forward))));
        // Up crossed with forward gives right: +y with +z gives +x. Reversing the arguments would
        // point left.
        EXPECT_TRUE(VecNear(q * kRight, Normalized(Cross(c.up, c.forward))));
    }
}

TEST(QuaternionLookRotation, DegenerateInputsStillGiveValidRotations) {
    EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(0)), kIdentityRotation));
    // A vector this short counts as zero, because its direction is not reliable.
    EXPECT_TRUE(SameRotation(LookRotation(glm::vec3(1e-7f, 0, 0)), kIdentityRotation));

    // With up parallel to forward, or zero, their cross product vanishes and the roll is
    // undetermined. Only a unit result and the right forward direction are therefore required, not
    // a particular up.
    const glm::vec3 parallel[][2] = {
        {{0, 1, 0}, {0, 1, 0}}, {{0, -5, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 0}}};
    for (const auto& c : parallel) {
        SCOPED_TRACE(testing::Message()
                     << "forward " << testing::PrintToString(c[0]) << " up " << testing::PrintToString(c[1]));
        const glm::quat q = LookRotation(c[0], c[1]);
        EXPECT_TRUE(test::IsUnit(q));
        EXPECT_TRUE(VecNear(q * kForward, Normalized(c[0])));
    }
}

TEST(QuaternionLookRotation, InvertsEuler) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-60, 135, -15}, {0, 270, 0}, {45, 0, 90}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::PrintToString(e));
        const glm::quat q = Euler(e);
        // Two perpendicular directions fix a rotation completely, roll included, so looking along
        // the turned axes must rebuild q.
        EXPECT_TRUE(SameRotation(LookRotation(q * kForward, q * kUp), q));
    }
}

struct FromToCase {
    glm::vec3 from;
    glm::vec3 to;
};

TEST(QuaternionFromTo, TurnsFromOntoTo) {
    // For opposite vectors each perpendicular axis gives a valid half turn, and the cross product
    // that normally supplies the axis is zero. The last row is almost opposite, where that product
    // is tiny but not zero.
    const FromToCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}},      {{0, 0, 2}, {3, 0, 0}},  {{1, 0, 0}, {1, 0, 0}},
        {{0, 0, 1}, {0, 0, -1}},     {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {-1, -2, -3}},
        {{1, 0, 0}, {-1, 1e-4f, 0}},
    };
    for (const FromToCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.from) << " to " << testing::PrintToString(c.to));
        const glm::quat q = FromToRotation(c.from, c.to);
        EXPECT_TRUE(test::IsUnit(q));
        EXPECT_TRUE(VecNear(q * Normalized(c.from), Normalized(c.to)));
        // Many rotations take one direction to another with extra twist around the target.
        // Requiring the turn to be no larger than the angle between the vectors rules those out.
        EXPECT_NEAR(Angle(kIdentityRotation, q), Angle(c.from, c.to), 1e-2f);  // shortest turn
    }
    // Flipping a horizontal heading is a pure yaw, keeping up upright.
    EXPECT_TRUE(VecNear(FromToRotation(kForward, -kForward) * kUp, kUp));
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_TRUE(SameRotation(FromToRotation(glm::vec3(0), kUp), kIdentityRotation));
}

TEST(QuaternionInterpolation, SlerpAndLerpTakeShortestPathAndClamp) {
    const glm::quat a = kIdentityRotation;
    const glm::quat b = AngleAxis(90, kUp);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), AngleAxis(45, kUp)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), AngleAxis(22.5f, kUp)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 1.5f), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 1.5f), AngleAxis(135, kUp)));
    // Blending components and normalising matches Slerp at the midpoint by symmetry, so 45 can be
    // expected here. At 0.3 the two would differ slightly, so there only the length is checked.
    EXPECT_TRUE(SameRotation(Lerp(a, b, 0.5f), AngleAxis(45, kUp)));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 3.0f), b));
    EXPECT_TRUE(test::IsUnit(Lerp(a, b, 0.3f)));

    // -b is the same rotation as b; the halfway point must still be 45 degrees, not 135.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), AngleAxis(45, kUp)));
    EXPECT_TRUE(SameRotation(Lerp(a, -b, 0.5f), AngleAxis(45, kUp)));

    // Nearly equal inputs take the linear branch and stay unit length.
    const glm::quat c = AngleAxis(0.01f, kRight);
    EXPECT_TRUE(test::IsUnit(Slerp(a, c, 0.5f)));
    // The whole expected turn is 0.005 degrees, less than the default tolerance of 0.01. Without
    // the tighter limit an unturned result would pass.
    EXPECT_TRUE(SameRotation(Slerp(a, c, 0.5f), AngleAxis(0.005f, kRight), 1e-3));
}

TEST(QuaternionAngle, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(AngleAxis(30, kUp), AngleAxis(100, kUp)), 70.0f, 1e-3f);
    EXPECT_NEAR(Angle(AngleAxis(30, kUp), -AngleAxis(30, kUp)), 0.0f, 1e-3f);
    // A turn of 270 one way is 90 the other way, and the smaller angle is reported.
    EXPECT_NEAR(Angle(kIdentityRotation, AngleAxis(270, kRight)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(kIdentityRotation, AngleAxis(0.01f, kForward)), 0.01f, 1e-4f);
    EXPECT_TRUE(SameRotation(Euler(10, 20, 30) * Inverse(Euler(10, 20, 30)), kIdentityRotation));
    // A zero quaternion has no inverse, since computing one divides by its squared length.
    // Identity is returned instead.
    EXPECT_TRUE(SameRotation(Inverse(glm::quat(0, 0, 0, 0)), kIdentityRotation));
}

TEST(QuaternionRotateTowards, StepsByMaxDegreesWithoutOvershoot) {
    const glm::quat to = AngleAxis(90, kUp);
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentityRotation, to, 30), AngleAxis(30, kUp)));
    // Exact equality: once the step covers the remaining angle, the target itself is returned with
    // no interpolation rounding, so a caller can compare with == to see that it has arrived.
    EXPECT_EQ(RotateTowards(kIdentityRotation, to, 90), to);
    EXPECT_EQ(RotateTowards(kIdentityRotation, to, 500), to);
    // The angle left is zero here, so the step cannot be taken as a fraction of it.
    EXPECT_EQ(RotateTowards(to, to, 1), to);
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentityRotation, to, 0), kIdentityRotation));
}

}  // namespace
}  // namespace zd
