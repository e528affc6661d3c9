/*
 * Steps a simulated clock through the life of LocalAdNetwork placements: warming up, showing an
 * overlay, reporting a result and reloading. Results arrive through a callback that appends to a
 * list, so the tests can check both their order and their timing.
 */
#include <gtest/gtest.h>

#include "platform/ads/Advertising.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Engine.h"

namespace zd {
namespace {

struct LocalAds : ::testing::Test {
    Engine engine;  // 60 frames per (simulated) real second
    // Bound to an object inside the engine, so engine must stay declared above it.
    LocalAdNetwork& ads = *engine.Get<Advertising>().networkAs<LocalAdNetwork>();
    std::vector<ShowResult> results;
    ShowCallback record = [this](ShowResult r) { results.push_back(r); };

    // Adding 0.5 rounds to the nearest frame, so 2.1 s gives 126 frames even if the product falls
    // just below.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(LocalAds, PlacementsWarmUpThenShowAnOverlayThatEndsByItself) {
    engine.Tick();
    EXPECT_FALSE(ads.IsReady());
    ads.Show("rewardedVideo", record);  // not ready: fails, reported at the next frame
    EXPECT_TRUE(results.empty());
    engine.Tick();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));

    Seconds(2.1);
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));
    ads.Show("rewardedVideo", record);
    ASSERT_TRUE(ads.overlay().has_value());
    EXPECT_TRUE(ads.overlay()->rewarded);
    EXPECT_FALSE(ads.IsReady());  // one showing at a time
    Seconds(3.0);
    // About 3 s left after 3 s means a showing of 6 s; the tolerance covers three frames.
    EXPECT_NEAR(ads.overlay()->remaining, 3.0, 0.05);
    Seconds(3.1);
    EXPECT_FALSE(ads.overlay().has_value());
    EXPECT_EQ(results.back(), ShowResult::Finished);
    EXPECT_FALSE(ads.IsReady());  // reloading
    Seconds(3.1);
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(LocalAds, ClosingEarlySkipsAVideoAndEndsAnInterstitial) {
    Seconds(2.1);
    ads.Show("rewardedVideo", record);
    Seconds(1.0);
    ads.Close();
    // Closing reports at once, without the tick that a failed Show needs.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    Seconds(3.1);
    ads.Show();  // the default placement, fire and forget
    ASSERT_TRUE(ads.overlay().has_value());
    EXPECT_FALSE(ads.overlay()->rewarded);
    ads.Close();
    EXPECT_FALSE(ads.overlay().has_value());
    // The second showing had no callback, so the list still holds only the skipped video.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(ads.shownCount(), 2);
}

}  // namespace
}  // namespace zd
