/*
 * Checks how a weight read from one distance list is turned into 0 by a chance read from a second
 * one. The chance is compared with a random draw from the engine, so the tests fix the engine's
 * seed wherever the draw matters. MakeProbability puts a component with both lists into such an
 * engine, and GetProbability then answers for a distance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TrackTestEngine.h"
#include "track_objects/AppearanceProbability.h"

namespace {

using Corvane::InfiniteGenerator::AppearanceProbability;
using Corvane::InfiniteGenerator::DistanceValue;
using Corvane::InfiniteGenerator::DistanceValueList;

// Seeds whose first uniform draw is exactly 1 and exactly 0.
constexpr std::uint32_t kDrawsOne = 72881006;
constexpr std::uint32_t kDrawsZero = 7926344;

// Both lists are in place before Init, so Init sees the final segments.
AppearanceProbability* MakeProbability(track_test::TestEngine& e, DistanceValueList occur,
                                       DistanceValueList noOccur) {
    auto* p = e->CreateNode("Template")->AddComponent<AppearanceProbability>();
    p->occurProbabilities = std::move(occur);
    p->noOccurProbabilities = std::move(noOccur);
    p->Init();
    return p;
}

// The last argument says that the segment has no end, so the value holds from distance 0 onwards
// and the two zeros for the end are ignored.
DistanceValueList Constant(float value) {
    return DistanceValueList(DistanceValue(0, value, 0, 0.0f, false));
}

TEST(AppearanceProbability, SuppressionIsStrictlyGreaterThanTheDrawExceptAtOne) {
    // The table below rests on these two seeds, so the test stops here if zd::Random no longer
    // draws the ends of its range from them.
    ASSERT_EQ(zd::Random(kDrawsOne).Value(), 1.0f);
    ASSERT_EQ(zd::Random(kDrawsZero).Value(), 0.0f);
    struct Case {
        float noOccur;
        std::uint32_t seed;
        const char* draw;
        float expected;
    };
    // A chance above the draw gives 0, otherwise the weight of 0.6 stands. A chance of 0.5
    // therefore suppresses a draw of 0 but not a draw of 1, and -2 is not above even the lowest
    // draw.
    const std::vector<Case> cases = {
        {1.0f, kDrawsOne, "1", 0.0f},  // a chance of 1 suppresses even a draw of exactly 1
        {1.0f, kDrawsZero, "0", 0.0f}, {0.0f, kDrawsZero, "0", 0.6f},  // 0 > 0 is false: never suppressed
        {0.0f, kDrawsOne, "1", 0.6f},  {0.5f, kDrawsZero, "0", 0.0f},
        {0.5f, kDrawsOne, "1", 0.6f},  {-2.0f, kDrawsZero, "0", 0.6f},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that the lookup gets the first draw of the seed.
        track_test::TestEngine e(c.seed);
        AppearanceProbability* p = MakeProbability(e, Constant(0.6f), Constant(c.noOccur));
        EXPECT_FLOAT_EQ(p->GetProbability(10), c.expected) << "no-occur " << c.noOccur << ", draw " << c.draw;
    }
}

TEST(AppearanceProbability, ChanceOfOneSuppressesEveryDrawAndNoListDrawsNothing) {
    track_test::TestEngine e(5);
    AppearanceProbability* always = MakeProbability(e, Constant(1.0f), Constant(1.0f));
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(always->GetProbability(static_cast<float>(i)), 0.0f);

    track_test::TestEngine quiet(9);
    AppearanceProbability* unsuppressed = MakeProbability(quiet, Constant(0.3f), DistanceValueList());
    EXPECT_FLOAT_EQ(unsuppressed->GetProbability(10), 0.3f);
    // This engine has the same seed but was never asked for a probability. Equal next values show
    // that the lookup above did not advance the other engine's sequence.
    track_test::TestEngine untouched(9);
    EXPECT_EQ(quiet->random().Value(), untouched->random().Value()) << "no draw without a suppression list";
}

TEST(AppearanceProbability, AnEarlierDistanceRewindsTheLists) {
    // A restarted run, or a branch behind the centre track, asks at a smaller
    // distance than before; the weight still follows the lists.
    DistanceValueList twoSteps;
    twoSteps.values = {DistanceValue(0, 1.0f, 100, 1.0f, true), DistanceValue(100, 5.0f, 200, 5.0f, true)};
    track_test::TestEngine e(3);
    AppearanceProbability* weight = MakeProbability(e, twoSteps, DistanceValueList());
    // The lookup at 150 moves on to the second segment. Without a rewind, 20 would still be read
    // from that segment, which does not cover it, and the weight would be 0 instead of 1.
    EXPECT_FLOAT_EQ(weight->GetProbability(150), 5.0f);
    EXPECT_FLOAT_EQ(weight->GetProbability(20), 1.0f);

    DistanceValueList suppressedEarly;
    suppressedEarly.values = {DistanceValue(0, 1.0f, 100, 1.0f, true),
                              DistanceValue(100, 0.0f, 200, 0.0f, true)};
    AppearanceProbability* suppression = MakeProbability(e, Constant(2.0f), suppressedEarly);
    // At 150 the chance is 0 and the weight of 2 stands; at 20 the chance is 1 and the result is
    // 0. Without a rewind the second lookup would find no chance and return 2.
    EXPECT_FLOAT_EQ(suppression->GetProbability(150), 2.0f);
    EXPECT_FLOAT_EQ(suppression->GetProbability(20), 0.0f);
}

}  // namespace
