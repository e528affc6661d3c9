/*
 * Pins down the vector helpers where rounding or degenerate input matters: near-equality,
 * normalising, angles, projection, length limits, stepping and headings. Tables of cases drive the
 * equality, angle and heading tests, with a trace naming the failing row. Exact comparison is used
 * where a helper must return zero or its input untouched, and a tolerance where arithmetic rounds.
 */
#include "platform/math/Vector.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathTestUtil.h"

namespace zd {
namespace {

struct EqualCase {
    glm::vec3 a;
    glm::vec3 b;
    bool equal;
};

// The threshold is a squared length of 9.99999944e-11, i.e. a separation of ~1e-5.
TEST(VectorEquality, ThresholdOnSquaredDistance) {
    const EqualCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},
        {{0, 0, 0}, {9.9e-6f, 0, 0}, true},
        {{0, 0, 0}, {1.01e-5f, 0, 0}, false},
        {{0, 0, 0}, {0, 0, -9.9e-6f}, true},
        // 7.2e-6 per axis on two axes: each alone passes, together sqr = 1.04e-10 fails.
        {{0, 0, 0}, {7.2e-6f, 7.2e-6f, 0}, false},
        {{0, 0, 0}, {7.0e-6f, 7.0e-6f, 0}, true},
        {{100, -50, 3}, {100, -50, 3.00002f}, false},
        {{1, 2, 3}, {1.000005f, 2, 3}, true},
    };
    for (const EqualCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.a) << " vs " << testing::PrintToString(c.b));
        EXPECT_EQ(VecEqual(c.a, c.b), c.equal);
        EXPECT_EQ(VecEqual(c.b, c.a), c.equal);
        // The 2D overload must agree with the 3D one when the third component is zero, so both
        // need the same threshold.
        EXPECT_EQ(VecEqual(glm::vec2(c.a.x, c.a.z), glm::vec2(c.b.x, c.b.z)),
                  VecEqual(glm::vec3(c.a.x, 0, c.a.z), glm::vec3(c.b.x, 0, c.b.z)));
    }
    EXPECT_TRUE(VecEqual(glm::vec2(0, 0), glm::vec2(0, 9.9e-6f)));
    EXPECT_FALSE(VecEqual(glm::vec2(0, 0), glm::vec2(0, 1.01e-5f)));
}

// The cutoff lies between the lengths tried here: 5e-6 collapses to exact zero, while 2e-5 still
// becomes a unit vector.
TEST(Vector, NormalizedZeroesTinyVectors) {
    EXPECT_EQ(Normalized(glm::vec3(1e-6f, 0, 0)), glm::vec3(0));
    EXPECT_EQ(Normalized(glm::vec3(0)), glm::vec3(0));
    EXPECT_TRUE(test::VecNear(Normalized(glm::vec3(2e-5f, 0, 0)), {1, 0, 0}));
    EXPECT_TRUE(test::VecNear(Normalized(glm::vec3(3, 0, -4)), {0.6f, 0, -0.8f}));
    EXPECT_EQ(Normalized(glm::vec2(0, 5e-6f)), glm::vec2(0));
}

struct AngleCase {
    glm::vec3 from;
    glm::vec3 to;
    float degrees;
};

TEST(Vector, AngleBetweenVectors) {
    // The 1e-3 row guards against taking the arccosine of a float cosine: near 1 its steps of
    // about 6e-8 would shift this angle by over 1e-3 degrees, beyond the 1e-4 tolerance.
    const AngleCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90.0f},          {{1, 0, 0}, {5, 0, 0}, 0.0f}, {{1, 0, 0}, {-2, 0, 0}, 180.0f},
        {{1, 1, 0}, {1, 0, 0}, 45.0f},          {{0, 0, 0}, {1, 0, 0}, 0.0f},  // undefined angle reads as 0
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},  // small angles keep their precision
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.from) << " to " << testing::PrintToString(c.to));
        EXPECT_NEAR(Angle(c.from, c.to), c.degrees, 1e-4f);
    }
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(kRight, kForward, kUp), -90.0f, 1e-4f);
}

TEST(Vector, ProjectionSplitsAVector) {
    const glm::vec3 v(1, 2, 3);
    const glm::vec3 n(0, 2, 0);  // not unit on purpose
    // The dot product 4 is divided by the squared length of n, also 4, giving (0, 2, 0); without
    // that division the result would be (0, 8, 0).
    EXPECT_TRUE(test::VecNear(Project(v, n), {0, 2, 0}));
    EXPECT_TRUE(test::VecNear(ProjectOnPlane(v, n), {1, 0, 3}));
    // With a zero normal the two parts still add up to v: nothing is projected and the plane part
    // keeps it all.
    EXPECT_EQ(Project(v, glm::vec3(0)), glm::vec3(0));
    EXPECT_EQ(ProjectOnPlane(v, glm::vec3(0)), v);
}

TEST(Vector, ClampMagnitudeOnlyShortens) {
    EXPECT_TRUE(test::VecNear(ClampMagnitude(glm::vec3(3, 4, 0), 2.0f), {1.2f, 1.6f, 0}));
    EXPECT_EQ(ClampMagnitude(glm::vec3(0.3f, 0.4f, 0), 2.0f), glm::vec3(0.3f, 0.4f, 0));
    // A negative limit gives zero, not a reversed vector.
    EXPECT_EQ(ClampMagnitude(glm::vec3(3, 4, 0), -1.0f), glm::vec3(0));
}

TEST(Vector, MoveTowardsLandsOnTargetWithoutOvershoot) {
    const glm::vec3 target(3, 4, 0);
    // The target is 5 away, so steps of 10 and 5 must both return it exactly, letting callers test
    // arrival with equality.
    EXPECT_EQ(MoveTowards(glm::vec3(0), target, 10.0f), target);
    EXPECT_EQ(MoveTowards(glm::vec3(0), target, 5.0f), target);
    EXPECT_TRUE(test::VecNear(MoveTowards(glm::vec3(0), target, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(MoveTowards(target, target, 1.0f), target);
    // A negative step moves directly away from the target.
    EXPECT_TRUE(test::VecNear(MoveTowards(glm::vec3(0), target, -5.0f), {-3, -4, 0}));
}

struct HeadingCase {
    glm::vec3 direction;
    float heading;
};

TEST(Vector, HeadingIsYawInZeroTo360) {
    // Height is ignored, so (-1, 5, 1) reads as -45, wrapped to 315, and straight up reads as 0.
    // The -1e-7 row is a tiny negative angle: adding 360 in float rounds to 360 itself, which the
    // range check below forbids.
    const HeadingCase cases[] = {
        {{0, 0, 1}, 0.0f},    {{1, 0, 0}, 90.0f}, {{0, 0, -1}, 180.0f},   {{-1, 0, 0}, 270.0f},
        {{-1, 5, 1}, 315.0f}, {{0, 1, 0}, 0.0f},  {{-1e-7f, 0, 1}, 0.0f},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.direction));
        const float h = Heading(c.direction);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 360.0f);
        // Compared as a gap around the circle, so a heading just under 360 counts as close to 0.
        EXPECT_NEAR(test::AngleGap(h, c.heading), 0.0, 1e-3);
    }
    EXPECT_TRUE(test::VecNear(HeadingDirection(90.0f), {1, 0, 0}));
    EXPECT_NEAR(Heading(HeadingDirection(-45.0f)), 315.0f, 1e-3f);
}

}  // namespace
}  // namespace zd
