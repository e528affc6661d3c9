/*
 * Tests DistanceValue, one segment holding a constant or a linear ramp over a range of distance,
 * and DistanceValueList, which finds the segment for a distance and returns its value. A looping
 * list maps distances past its end back into its repeating part. A list that does not loop
 * remembers the segment it found and searches on from there until ResetValues. Most list tests
 * share ThreeRamps, where the value returned shows which segment answered.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "track_objects/DistanceValue.h"
#include "track_objects/DistanceValueList.h"

namespace {

using Corvane::InfiniteGenerator::DistanceValue;
using Corvane::InfiniteGenerator::DistanceValueList;

struct Lookup {
    float distance;
    float expected;
};

TEST(DistanceValue, RampsConstantsAndPointSegments) {
    struct Probe {
        float distance;
        float value;
        bool within;
    };
    struct Case {
        const char* name;
        DistanceValue segment;
        std::vector<Probe> probes;
    };
    // The arguments are start, start value, end, end value and whether it is a ramp. Both ends
    // belong to a ramp, and outside it the value is 0. At 200, halfway from 100 to 300, the first
    // gives 0.2 + 0.5 * 0.4 = 0.4. Without the ramp flag the end is ignored, even one before the
    // start. A ramp of length 0 gives its start value at its single point.
    const std::vector<Case> cases = {
        {"ramp 100..300 from 0.2 to 0.6",
         DistanceValue(100, 0.2f, 300, 0.6f, true),
         {{99, 0, false}, {100, 0.2f, true}, {200, 0.4f, true}, {300, 0.6f, true}, {301, 0, false}}},
        {"constant 1 from 50, end ignored",
         DistanceValue(50, 1.0f, 10, 7.0f, false),
         {{49.9f, 0, false}, {10, 0, false}, {50, 1, true}, {5000, 1, true}, {1e9f, 1, true}}},
        {"point segment at 150",
         DistanceValue(150, 0.7f, 150, 3.0f, true),
         {{149.9f, 0, false}, {150, 0.7f, true}, {150.1f, 0, false}}},
        {"falling ramp",
         DistanceValue(0, 1.0f, 100, 0.0f, true),
         {{0, 1, true}, {25, 0.75f, true}, {100, 0, true}}},
        {"end before start never applies",
         DistanceValue(200, 1.0f, 100, 1.0f, true),
         {{150, 0, false}, {200, 0, false}, {250, 0, false}}},
    };
    for (const Case& c : cases) {
        for (const Probe& p : c.probes) {
            EXPECT_NEAR(c.segment.GetValue(p.distance), p.value, 1e-6f) << c.name << " at " << p.distance;
            EXPECT_EQ(c.segment.WithinDistance(p.distance), p.within) << c.name << " at " << p.distance;
        }
    }
}

// Three consecutive ramps whose values tell the segments apart: segment k
// holds 10 k + distance / 1000 over its range.
DistanceValueList ThreeRamps(bool loop, int loopBackToIndex) {
    DistanceValueList list(loop, loopBackToIndex);
    // Neighbours share their boundary, and their values differ there: at 100 the first segment
    // ends with 0.1 and the second starts with 10.1. A lookup at a boundary thus shows which one
    // was taken.
    list.values = {DistanceValue(0, 0.0f, 100, 0.1f, true), DistanceValue(100, 10.1f, 200, 10.2f, true),
                   DistanceValue(200, 20.2f, 300, 20.3f, true)};
    list.Init();
    return list;
}

TEST(DistanceValueList, LoopingListRepeatsFromTheLoopBackSegment) {
    // Looping back to segment 1 repeats the stretch from 100 to 300, a period of 200. For 650,
    // (650 - 100) mod 200 = 150, so it reads like 250 and gives 20.25. 300 and 500 wrap to the
    // start of segment 1 and give 10.1, while 100 in the first pass still belongs to segment 0 and
    // gives 0.1.
    DistanceValueList list = ThreeRamps(true, 1);
    // Each lookup alone and then all in one sequence: a looping list searches
    // from its first segment every time, so the order does not matter.
    const std::vector<Lookup> lookups = {
        {0, 0.0f},
        {50, 0.05f},
        {100, 0.1f},
        {150, 10.15f},
        {250, 20.25f},  // first pass
        {299, 20.299f},
        {300, 10.1f},
        {350, 10.15f},
        {499, 20.299f},  // 300 like 100, 350 like 150, 499 like
                         // 299
        {500, 10.1f},
        {700, 10.1f},
        {650, 20.25f},
        {120, 10.12f},  // later periods, then back in pass one
    };
    for (const Lookup& l : lookups) {
        DistanceValueList fresh = ThreeRamps(true, 1);
        EXPECT_NEAR(fresh.GetValue(l.distance), l.expected, 1e-4f) << "alone at " << l.distance;
        EXPECT_NEAR(list.GetValue(l.distance), l.expected, 1e-4f) << "in sequence at " << l.distance;
    }
}

TEST(DistanceValueList, LoopBackToTheFirstSegmentRepeatsTheWholeList) {
    // Here the period is the whole 300: 450 reads like 150 and 899 like 299.
    DistanceValueList list = ThreeRamps(true, 0);
    EXPECT_NEAR(list.GetValue(300), 0.0f, 1e-5f);
    EXPECT_NEAR(list.GetValue(450), 10.15f, 1e-4f);
    EXPECT_NEAR(list.GetValue(899), 20.299f, 1e-4f);
}

TEST(DistanceValueList, NonLoopingCacheDoesNotRewindUntilReset) {
    DistanceValueList list = ThreeRamps(false, 0);
    struct Step {
        const char* what;
        bool resetFirst;
        float distance;
        float expected;
    };
    // The steps share one list, so their order matters. Once 250 has cached the third segment,
    // smaller distances are checked against that one and give 0. Code that goes back to a smaller
    // distance has to call ResetValues first. A search that finds no segment leaves the cache
    // where it was.
    const std::vector<Step> steps = {
        {"first segment", false, 50, 0.05f},
        {"third segment, now cached", false, 250, 20.25f},
        {"back at 50 reads the third segment", false, 50, 0.0f},
        {"back at 150 as well", false, 150, 0.0f},
        {"ResetValues searches from the start again", true, 50, 0.05f},
        {"beyond every end: the last segment, which has ended", false, 500, 0.0f},
        {"that search left the cache on the first segment", false, 150, 10.15f},
    };
    for (const Step& s : steps) {
        if (s.resetFirst) list.ResetValues();
        EXPECT_NEAR(list.GetValue(s.distance), s.expected, 1e-4f) << s.what;
    }
}

TEST(DistanceValueList, PastTheLastSegmentUsesIt) {
    DistanceValueList ended = ThreeRamps(false, 0);
    // The index is that of the last segment even though 1000 lies past its end; the value is then
    // 0 because that segment no longer applies.
    EXPECT_EQ(ended.GetIndexFromDistance(1000, false), 2);
    EXPECT_EQ(ended.GetValue(1000), 0.0f);

    DistanceValueList open;
    // The last segment is a constant, so its end of 100 is ignored and it holds for any distance
    // from 100 on.
    open.values = {DistanceValue(0, 1.0f, 100, 2.0f, true), DistanceValue(100, 5.0f, 100, 0.0f, false)};
    open.Init();
    EXPECT_FLOAT_EQ(open.GetValue(1e7f), 5.0f);
}

TEST(DistanceValueList, EmptyAndUninitialisedLists) {
    DistanceValueList empty;
    empty.Init();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.GetValue(10), 0.0f);
    EXPECT_EQ(empty.GetIndexFromDistance(10, false), -1);
    float min = 0, max = 0;
    // With no segments the results are an inverted range, min above max, and not the zeros passed
    // in. A caller has to expect this from an empty list.
    empty.GetMinMaxValue(min, max);
    EXPECT_EQ(min, std::numeric_limits<float>::max());
    EXPECT_EQ(max, -std::numeric_limits<float>::max());

    // Filled after construction (as from a template) and never given Init.
    DistanceValueList filled(true, 1);
    // Only the segments are copied, without a call to Init, and the lookup must still loop: 350
    // reads like 150.
    filled.values = ThreeRamps(true, 1).values;
    EXPECT_NEAR(filled.GetValue(350), 10.15f, 1e-4f);

    // Init again after the segments change rebuilds instead of appending.
    filled.values.pop_back();
    filled.Init();
    EXPECT_NEAR(filled.GetValue(250), 10.15f, 1e-4f);  // E = 200, S = 100: 250 like 150
}

TEST(DistanceValueList, LoopsWithoutARepeatingPartReadAsNotLooping) {
    // loopBackToIndex past the list, and a repeating part of length 0.
    DistanceValueList pastEnd = ThreeRamps(true, 3);
    // Index 3 is one past the last of three segments. Loops() is false although the loop flag is
    // set, and 350 is simply past the end.
    EXPECT_FALSE(pastEnd.Loops());
    EXPECT_NEAR(pastEnd.GetValue(250), 20.25f, 1e-4f);
    EXPECT_EQ(pastEnd.GetValue(350), 0.0f);

    DistanceValueList zeroLength(true, 1);
    // The repeating segment starts and ends at 100, a period of 0 that nothing can be wrapped by.
    // At 100 the first segment still answers, since its end belongs to it, so the result is 1 and
    // not 4.
    zeroLength.values = {DistanceValue(0, 1.0f, 100, 1.0f, true), DistanceValue(100, 4.0f, 100, 4.0f, true)};
    zeroLength.Init();
    EXPECT_FALSE(zeroLength.Loops());
    EXPECT_FLOAT_EQ(zeroLength.GetValue(100), 1.0f);
    EXPECT_FLOAT_EQ(zeroLength.GetValue(50), 1.0f);

    EXPECT_TRUE(ThreeRamps(true, 1).Loops());
}

TEST(DistanceValueList, Constructors) {
    // Built from a single segment, a list does not loop.
    const DistanceValueList single(DistanceValue(10, 2.0f, 0, 0.0f, false));
    EXPECT_EQ(single.Count(), 1);
    EXPECT_FALSE(single.loop);
    const DistanceValueList looping(true, 2);
    EXPECT_EQ(looping.Count(), 0);
    EXPECT_TRUE(looping.loop);
    EXPECT_EQ(looping.loopBackToIndex, 2);
}

TEST(DistanceValueList, MinMaxFoldsEndValuesOfRampsOnly) {
    DistanceValueList list;
    // The ramp adds both its values, 1 and 3, the constant only its start value 2. Its unused end
    // value of -9 would show up as the minimum if it were counted.
    list.values = {DistanceValue(0, 1.0f, 100, 3.0f, true), DistanceValue(100, 2.0f, 0, -9.0f, false)};
    float min = 0, max = 0;
    list.GetMinMaxValue(min, max);
    EXPECT_EQ(min, 1.0f);
    EXPECT_EQ(max, 3.0f);
}

}  // namespace
