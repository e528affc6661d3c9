// The lab's arithmetic: percentiles, and the runs and minutes until each car
// unlocks when every run scores the same, where the answer is exact.

#include <gtest/gtest.h>

#include "drive/CarUnlocks.h"
#include "lab/Pacing.h"

namespace {

TEST(Pacing, PercentilesInterpolateBetweenRanks) {
    EXPECT_EQ(Percentile({}, 50.0), 0.0);
    EXPECT_EQ(Percentile({7.0}, 90.0), 7.0);
    EXPECT_EQ(Percentile({40.0, 10.0, 30.0, 20.0}, 50.0), 25.0);
    EXPECT_DOUBLE_EQ(Percentile({0.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 100.0}, 10.0),
                     10.0);
    EXPECT_EQ(Percentile({3.0, 1.0, 2.0}, 100.0), 3.0);
}

TEST(Pacing, RunsUntilEachUnlockCountTheRunThatPassesTheBound) {
    // Every run scores 100 in 30 s: 250 runs make 25,000, more than 24,999;
    // with the head start every run banks 600: 42 runs (41 make 24,600).
    SkillRuns runs{0.5f, {100, 100, 100}, {30.0, 30.0, 30.0}, 3};
    const SkillPacing p = Pace(runs, 10);
    EXPECT_EQ(p.median, 100.0);
    ASSERT_EQ(p.unlocks.size(), kCarUnlocks.size());
    for (std::size_t k = 0; k < kCarUnlocks.size(); ++k) {
        const double plain = kCarUnlocks[k].bound / 100 + 1;
        const double headStart = kCarUnlocks[k].bound / 600 + 1;
        EXPECT_DOUBLE_EQ(*p.unlocks[k].runs, plain) << kCarUnlocks[k].key;
        EXPECT_DOUBLE_EQ(*p.unlocks[k].minutes, plain * 0.5) << kCarUnlocks[k].key;
        EXPECT_DOUBLE_EQ(*p.unlocksHeadStart[k].runs, headStart) << kCarUnlocks[k].key;
    }
    EXPECT_DOUBLE_EQ(*p.unlocks[0].runs, 250.0);
    EXPECT_DOUBLE_EQ(*p.unlocksHeadStart[0].runs, 42.0);
}

TEST(Pacing, RunsThatNeverScoreNeverUnlockWithoutTheHeadStart) {
    SkillRuns runs{0.0f, {0, 0}, {12.0, 12.0}, 2};
    const SkillPacing p = Pace(runs, 10);
    EXPECT_FALSE(p.unlocks[0].runs);
    EXPECT_FALSE(p.unlocks[0].minutes);
    ASSERT_TRUE(p.unlocksHeadStart[0].runs);
    EXPECT_DOUBLE_EQ(*p.unlocksHeadStart[0].runs, 50.0);  // 50 x 500 = 25,000
}

}  // namespace
