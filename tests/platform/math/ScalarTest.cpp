/*
 * Pins down the scalar helpers: rounding, conversion to int, sign, approximate comparison,
 * clamping, interpolation, wrapping and angles in degrees. Tests with many inputs walk a table of
 * small case structs whose expected values are literals, and trace the input so that a failing row
 * can be identified. The tests share no state, so their order does not matter. Much of the weight
 * lies on the edges: ties, signed zero, NaN, values beyond int, empty ranges and the seam at 360.
 */
#include "platform/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Color.h"
#include "tests/platform/math/MathTestUtil.h"

namespace zd {
namespace {

// The expected round is a float so that -0.0 can be told from 0.0; the expected result of
// RoundToInt is cast from it.
struct RoundCase {
    float value;
    float round;
    int floor;
    int ceil;
};

TEST(ScalarRounding, HalvesGoToEvenNeighbour) {
    // A tie goes to the even side: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4. The
    // rows 0.49 and 0.51 are no ties and go to the nearest integer.
    const RoundCase cases[] = {
        {0.5f, 0.0f, 0, 1},    {1.5f, 2.0f, 1, 2},     {2.5f, 2.0f, 2, 3},     {3.5f, 4.0f, 3, 4},
        {-0.5f, -0.0f, -1, 0}, {-1.5f, -2.0f, -2, -1}, {-2.5f, -2.0f, -3, -2}, {0.49f, 0.0f, 0, 1},
        {0.51f, 1.0f, 0, 1},   {-1.2f, -1.0f, -2, -1}, {7.0f, 7.0f, 7, 7},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Round(c.value), c.round);
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check: -0.5 must round
        // to -0.0.
        EXPECT_EQ(std::signbit(Round(c.value)), std::signbit(c.round));
        EXPECT_EQ(RoundToInt(c.value), static_cast<int>(c.round));
        EXPECT_EQ(FloorToInt(c.value), c.floor);
        EXPECT_EQ(CeilToInt(c.value), c.ceil);
    }
}

// Casting NaN or an out-of-range float to int is undefined in C++, so the functions have to deal
// with such values before the cast. NaN gives 0, and 3e9, above the int maximum of 2147483647,
// gives that maximum.
TEST(ScalarRounding, ToIntSaturatesInsteadOfOverflowing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(RoundToInt(nan), 0);
    EXPECT_EQ(FloorToInt(Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilToInt(NegativeInfinity), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-3e9f), std::numeric_limits<int>::min());
}

TEST(ScalarMath, SignOfZeroIsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    // Even a tiny negative value counts as negative: no tolerance around zero is applied.
    EXPECT_EQ(Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Sign(42.0f), 1.0f);
}

// The allowed gap grows with the values: 0.5 passes at a million, while 0.00001 already fails at
// 1. Near zero there is nothing to scale by, so 1e-30 still differs from 0.
TEST(ScalarMath, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

TEST(ScalarMath, ClampToleratesInvertedRange) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Clamp(2.0f, 3.0f, 1.0f), 3.0f);  // min wins; no UB unlike std::clamp
    EXPECT_EQ(Clamp01(-0.25f), 0.0f);
}

TEST(ScalarMath, LerpClampsTButUnclampedExtrapolates) {
    EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would mean dividing by zero, here 1 / 0; the result must be 0 instead.
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);

    EXPECT_EQ(Lerp(Color::red, Color::blue, 0.5f), (Color{0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(Lerp(Color::white, Color::clear, 2.0f), Color::clear);
    // Unclamped colours may leave the range 0 to 1: black minus white gives -1 in each colour
    // channel, while alpha stays 1 because both ends have 1.
    EXPECT_EQ(LerpUnclamped(Color::black, Color::white, -1.0f), (Color{-1.0f, -1.0f, -1.0f, 1.0f}));
}

struct WrapCase {
    float t;
    float length;
    float repeat;
    float pingPong;
};

TEST(ScalarMath, RepeatAndPingPong) {
    // For t = 4 and length 3, Repeat gives 4 - 3 = 1, and PingPong, on its way back, gives 6 - 4 =
    // 2. At t = 3 they part: Repeat has started again at 0, while PingPong is at its peak of 3.
    const WrapCase cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {1.0f, 3.0f, 1.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {5.5f, 3.0f, 2.5f, 0.5f},  {6.0f, 3.0f, 0.0f, 0.0f},
        {7.0f, 3.0f, 1.0f, 1.0f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
        {5.0f, 0.0f, 0.0f, 0.0f},  // degenerate length yields 0, not NaN
        {5.0f, -2.0f, 0.0f, 0.0f},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-6f);
        EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-6f);
    }
}

TEST(ScalarMath, RepeatStaysBelowLengthForTinyNegatives) {
    // -1e-6 + 360 rounds to 360 in float; the wrapped value must still be < 360.
    const float r = Repeat(-1e-6f, 360.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
    EXPECT_FALSE(std::signbit(Repeat(-0.0f, 360.0f)));
}

struct AngleLerpCase {
    float a;
    float b;
    float t;
    float expected;  // compared modulo 360
};

TEST(ScalarMath, LerpAngleTakesShorterArc) {
    // From 0 to 270 the shorter way is -90, so halfway is -45, the same as 315. Whole turns do not
    // count: from 720 to 90 is +90, and half of that gives 765, the same as 45.
    const AngleLerpCase cases[] = {
        {350.0f, 10.0f, 0.5f, 0.0f},    {350.0f, 10.0f, 0.25f, 355.0f}, {10.0f, 350.0f, 0.5f, 0.0f},
        {10.0f, 350.0f, 0.75f, 355.0f}, {0.0f, 270.0f, 0.5f, 315.0f},   {-170.0f, 170.0f, 0.5f, 180.0f},
        {350.0f, 10.0f, 2.0f, 10.0f},  // t clamped
        {720.0f, 90.0f, 0.5f, 45.0f},
    };
    for (const AngleLerpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_NEAR(test::AngleGap(LerpAngle(c.a, c.b, c.t), c.expected), 0.0, 1e-3);
    }
    // Unwrapped result: continuing from 350 past 0 reads 360, not 0.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

// Results lie above -180 and up to 180 inclusive: a half turn stays +180, and one degree more
// becomes -179.
TEST(ScalarMath, DeltaAngleIsSignedShortest) {
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 181.0f), -179.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(1080.0f, -30.0f), -30.0f);
}

struct MoveCase {
    float current;
    float target;
    float maxDelta;
    float expected;
};

TEST(ScalarMath, MoveTowardsNeverOvershoots) {
    const MoveCase cases[] = {
        {0.0f, 10.0f, 20.0f, 10.0f}, {0.0f, 10.0f, 3.0f, 3.0f},
        {10.0f, 0.0f, 3.0f, 7.0f},   {5.0f, 5.0f, 1.0f, 5.0f},
        {0.0f, 10.0f, 10.0f, 10.0f}, {0.0f, 10.0f, -1.0f, -1.0f},  // negative step moves away
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

// From 10 to 350 the short way leads down through 0, so a step of 5 gives 5, not 15.
TEST(ScalarMath, MoveTowardsAngleCrossesZeroAndLandsExactly) {
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // Within reach it returns the target as given, not an unwrapped equivalent.
    EXPECT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

}  // namespace
}  // namespace zd
