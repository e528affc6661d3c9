/*
 * Tests the random generator from its raw 32-bit output up to the ranges and shapes mapped from
 * it. Seeds are fixed except in the last test, so a failure repeats on every run. Copying a Random
 * copies its state, which the tests use to replay a chosen draw. One hash over a mixed run pins
 * the whole sequence, so changing how many raw draws a call takes breaks it even if the results
 * stay well spread.
 */
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>

namespace zd {
namespace {

// The reference pcg32 demo's first outputs for pcg32_srandom_r(42, 54): the
// generator itself matches the published algorithm bit for bit.
TEST(Random, GeneratorMatchesReferencePcg32) {
    // The constructor takes only a seed, so the reference's second argument, 54, must be fixed
    // inside Random for these numbers to match.
    Random r(42);
    const std::uint32_t want[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t w : want) EXPECT_EQ(r.NextUint32(), w);
}

TEST(Random, IntRangeExcludesMaxAndReachesEveryOtherValue) {
    struct Case {
        int min, max;
        std::set<int> want;  // every value that must come up, and nothing else
    };
    // An empty or reversed range gives min, as with (5, 5) and (7, 3). The cases at the limits of
    // int catch arithmetic that would overflow there.
    const Case cases[] = {
        {0, 3, {0, 1, 2}},
        {-2, 2, {-2, -1, 0, 1}},
        {5, 6, {5}},
        {5, 5, {5}},
        {7, 3, {7}},
        {INT_MIN, INT_MIN + 2, {INT_MIN, INT_MIN + 1}},
        {INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
    };
    for (const std::uint32_t seed : {0u, 1u, 42u, 0xFFFFFFFFu}) {
        Random r(seed);
        for (const Case& c : cases) {
            std::set<int> seen;
            // With at most four possible values, the chance of missing one in 2000 even draws is
            // negligible.
            for (int i = 0; i < 2000; ++i) seen.insert(r.Range(c.min, c.max));
            EXPECT_EQ(seen, c.want) << "seed " << seed << " Range(" << c.min << ", " << c.max << ")";
        }
    }
}

// The width of this range is 2^32 - 1, which does not fit an int, so max - min must not be
// computed as one. Seeing both signs shows that the draws are not stuck in one half.
TEST(Random, IntRangeOverTheWholeIntRangeNeverGivesMax) {
    Random r(7);
    bool negative = false, positive = false;
    for (int i = 0; i < 100000; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// Both ends of Value() and of Range(float) come up once in 2^24 draws: find the
// draws that give the extreme raw values and replay them through the public calls.
TEST(Random, FloatRangeIncludesBothEnds) {
    Random probe(3);
    Random atLowest = probe, atHighest = probe;
    bool foundLowest = false, foundHighest = false;
    // The limit is 16 times the 2^24 draws expected between hits, so the search ends even if an
    // extreme never comes up.
    for (std::uint64_t i = 0; i < (1ull << 28) && !(foundLowest && foundHighest); ++i) {
        // The state is saved before the draw, so a copy of it produces that same draw again.
        const Random before = probe;
        // The float mapping uses the top 24 bits, whose extremes are 0 and 0xFFFFFF.
        const std::uint32_t bits = probe.NextUint32() >> 8;
        if (bits == 0 && !foundLowest) atLowest = before, foundLowest = true;
        if (bits == 0xFFFFFF && !foundHighest) atHighest = before, foundHighest = true;
    }
    ASSERT_TRUE(foundLowest && foundHighest);

    struct Case {
        float min, max;
    };
    // The ends must be hit exactly, despite rounding in cases such as 0.1 to 0.7. For a reversed
    // range the lowest draw gives the first argument and the highest the second. From -FLT_MAX to
    // FLT_MAX the difference max - min would overflow to infinity.
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.1f, 0.7f}, Case{-3.3f, 1e-7f}, Case{2.0f, -5.5f},
                         Case{-FLT_MAX, FLT_MAX}, Case{4.0f, 4.0f}}) {
        // Each case needs fresh copies, because a draw moves the generator on.
        Random low = atLowest, high = atHighest;
        EXPECT_EQ(low.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(high.Range(c.min, c.max), c.max) << c.min << ".." << c.max;
    }
    Random low = atLowest, high = atHighest;
    EXPECT_EQ(low.Value(), 0.0f);
    EXPECT_EQ(high.Value(), 1.0f);
}

TEST(Random, FloatRangeStaysBetweenItsEnds) {
    struct Case {
        float min, max;
    };
    Random r(11);
    for (const Case c : {Case{0.1f, 0.3f}, Case{-1.0f, 1.0f}, Case{3.0f, -1.0f}, Case{-FLT_MAX, FLT_MAX},
                         Case{1e-30f, 1e30f}}) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 20000; ++i) {
            const float v = r.Range(c.min, c.max);
            // Written as a positive condition so that a NaN fails it too.
            ASSERT_TRUE(v >= lo && v <= hi) << v << " from " << c.min << ".." << c.max;
        }
        const float v = r.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
    }
}

// One number from a mixed run of every call.
std::uint64_t RunHash(Random& r) {
    std::uint64_t h = 1469598103934665603ull;
    // Multiplying after each xor makes the result depend on the order of the values as well; the
    // unsigned product simply wraps.
    auto mix = [&](std::uint32_t v) { h = (h ^ v) * 1099511628211ull; };
    // Hashing the bits rather than a rounded value makes a difference in the last place visible.
    auto bitsOf = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // The calls, their order, their arguments and the number of rounds all go into the pinned
    // value below.
    for (int i = 0; i < 500; ++i) {
        mix(static_cast<std::uint32_t>(r.Range(-50, 50)));
        mix(bitsOf(r.Range(-2.5f, 7.0f)));
        mix(bitsOf(r.Value()));
        const glm::vec3 p = r.InsideUnitSphere();
        mix(bitsOf(p.x)), mix(bitsOf(p.y)), mix(bitsOf(p.z));
        const glm::vec2 q = r.InsideUnitCircle();
        mix(bitsOf(q.x)), mix(bitsOf(q.y));
    }
    return h;
}

TEST(Random, SameSeedGivesTheSameRun) {
    Random a(2024), b(2024), c(2025);
    const std::uint64_t ha = RunHash(a);
    EXPECT_EQ(ha, RunHash(b));
    EXPECT_NE(ha, RunHash(c));
    // By now c has been through a whole run from another seed, so nothing of that state may
    // survive.
    c.Seed(2024);  // reseeding mid-run restarts the sequence
    EXPECT_EQ(RunHash(c), ha);
    EXPECT_EQ(c.CurrentSeed(), 2024u);
    // Pinned: this value changes only if the generator or a mapping changes, which
    // breaks every recorded seed; change it only on purpose.
    EXPECT_EQ(ha, 3443722231706075595u);
}

TEST(Random, PointsFillTheUnitSphereAndCircleEvenly) {
    Random r(5);
    constexpr int kPoints = 40000;
    int innerSphere = 0, innerCircle = 0;
    std::set<int> octants, quadrants;
    for (int i = 0; i < kPoints; ++i) {
        const glm::vec3 p = r.InsideUnitSphere();
        // This is the squared distance from the centre, so a radius of 1/2 is compared as 0.25.
        const float r3 = p.x * p.x + p.y * p.y + p.z * p.z;
        ASSERT_LE(r3, 1.0f);
        innerSphere += r3 <= 0.25f;  // radius <= 1/2 holds 1/8 of the volume
        // Each negative coordinate sets one bit, which numbers the octants from 0 to 7.
        octants.insert((p.x < 0) + 2 * (p.y < 0) + 4 * (p.z < 0));
        const glm::vec2 q = r.InsideUnitCircle();
        const float r2 = q.x * q.x + q.y * q.y;
        ASSERT_LE(r2, 1.0f);
        innerCircle += r2 <= 0.25f;  // radius <= 1/2 holds 1/4 of the area
        quadrants.insert((q.x < 0) + 2 * (q.y < 0));
    }
    // A radius drawn evenly would put half of the points in the inner part. With 40000 points the
    // standard deviation is about 0.002, so 0.01 leaves ample room for chance.
    EXPECT_NEAR(static_cast<double>(innerSphere) / kPoints, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(innerCircle) / kPoints, 0.25, 0.01);
    EXPECT_EQ(octants.size(), 8u);
    EXPECT_EQ(quadrants.size(), 4u);
}

TEST(Random, UnseededGeneratorsShareTheProcessSeed) {
    Random a, b;
    EXPECT_EQ(a.CurrentSeed(), Random::ProcessSeed());
    // Both start from the same seed, so they give equal sequences, not independent ones.
    EXPECT_EQ(a.NextUint32(), b.NextUint32());
}

}  // namespace
}  // namespace zd
