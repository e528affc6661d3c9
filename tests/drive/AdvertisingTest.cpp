/*
 * Drives the ad components frame by frame against a scripted network that records what was shown,
 * and checks what they leave in the settings, the log and the scene. Each advertising case builds
 * its own engine, puts the scripted network in before the component's node is created, then runs
 * frames so that waits and delayed results play out. Stored settings carry over between engines
 * only where these open the same file. The last case uses no ads: it checks what a scene does
 * after it starts without a reachable network.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestEngine.h"
#include "drive/ad.h"
#include "drive/adsstart.h"
#include "drive/multi.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

namespace {

zd::ScriptedAdNetwork& UseScriptedAds(zd::Engine& engine) {
    auto scripted = std::make_unique<zd::ScriptedAdNetwork>();
    // The reference is taken before the move, because the pointer is empty afterwards. The
    // engine's Advertising owns the network, so the reference must not be used once that engine is
    // gone.
    zd::ScriptedAdNetwork& ref = *scripted;
    engine.Get<zd::Advertising>().SetNetwork(std::move(scripted));
    return ref;
}

// The results panel appears once per program run; the interstitial comes on
// the third, sixth and ninth appearance, counted in the stored settings.
TEST(Interstitial, EveryThirdResultsPanelAcrossProgramRuns) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // settings.
    const auto dir = std::filesystem::temp_directory_path() / ("zd-ad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.db";
    // A file left behind under the same process id would start the count above zero and shift the
    // runs that show an ad.
    std::filesystem::remove(file);
    std::vector<int> shownOnRun;
    for (int run = 1; run <= 9; ++run) {
        // The engine lives for one pass of the loop, so the count reaches the next run through the
        // file alone.
        zd::Engine engine{zd::test::EngineBuilder().SettingsFile(file).Options()};
        zd::ScriptedAdNetwork& ads = UseScriptedAds(engine);
        ads.SetReady("", true);
        engine.CreateNode("Leaderboard")->AddComponent<ad>();
        engine.RunFrames(20);  // the wait is 0.5 s: not yet shown
        EXPECT_TRUE(ads.shows.empty());
        engine.RunFrames(20);
        if (!ads.shows.empty()) shownOnRun.push_back(run);
        EXPECT_LE(ads.shows.size(), 1u);
        // The count goes 1, 2, 0: the run that shows the ad also starts the cycle again.
        EXPECT_EQ(engine.settings().GetInt("adc"), run % 3);
    }
    EXPECT_EQ(shownOnRun, (std::vector<int>{3, 6, 9}));
    std::filesystem::remove_all(dir);
}

TEST(Interstitial, NotReadyShowsNothingAndACountAlreadyPastTheCycleKeepsCounting) {
    zd::Engine engine;
    zd::ScriptedAdNetwork& ads = UseScriptedAds(engine);
    // With 2 stored, this appearance is the third and an ad is due. The count still returns to 0,
    // so a missed ad is not carried over to the next appearance.
    engine.settings().SetInt("adc", 2);
    engine.CreateNode("Leaderboard")->AddComponent<ad>();
    engine.RunFrames(60);
    EXPECT_TRUE(ads.shows.empty());  // not ready: nothing, no retry
    EXPECT_EQ(engine.settings().GetInt("adc"), 0);

    zd::Engine later;
    zd::ScriptedAdNetwork& laterAds = UseScriptedAds(later);
    laterAds.SetReady("", true);
    // A stored 3 becomes 4, which neither shows an ad nor resets the count: the cycle ends on
    // exactly 3, not on 3 or more.
    later.settings().SetInt("adc", 3);
    later.CreateNode("Leaderboard")->AddComponent<ad>();
    later.RunFrames(60);
    EXPECT_TRUE(laterAds.shows.empty());
    EXPECT_EQ(later.settings().GetInt("adc"), 4);
}

TEST(RewardedVideoResults, OnlyAFinishedVideoEarnsTheHeadStart) {
    struct Row {
        zd::ShowResult result;
        const char* logged;
        int multiStored;
        bool offerVisible;
    };
    const Row rows[] = {
        {zd::ShowResult::Failed, "The ad failed to be shown.", 0, true},
        {zd::ShowResult::Skipped, "The ad was skipped before reaching the end.", 0, true},
        {zd::ShowResult::Finished, "The ad was successfully shown.", 1, false},
    };
    for (const Row& row : rows) {
        zd::CapturedLog* log = nullptr;
        zd::Engine engine{zd::test::EngineBuilder().Log(log).Options()};
        zd::ScriptedAdNetwork& ads = UseScriptedAds(engine);
        ads.SetReady("rewardedVideo", true);
        ads.SetResult(row.result);
        // The result comes some frames after the request, so the ten frames below cover both the
        // showing and the answer.
        ads.SetDelayFrames(3);
        zd::Node* offer = engine.CreateNode("multiad");
        zd::Node* confirmation = engine.CreateNode("multis");
        // Hidden from the start, so that seeing it later proves the finished video brought it up.
        confirmation->SetActive(false);
        auto* m = engine.CreateNode("Offer")->AddComponent<multi>();
        m->multiad = offer;
        m->multis = confirmation;
        engine.RunFrames(10);
        EXPECT_EQ(ads.shows, (std::vector<std::string>{"rewardedVideo"}));
        EXPECT_EQ(log->Count(row.logged), 1u) << row.logged;
        EXPECT_EQ(engine.settings().GetInt("multi"), row.multiStored) << row.logged;
        EXPECT_EQ(offer->activeSelf(), row.offerVisible) << row.logged;
        EXPECT_EQ(confirmation->activeSelf(), !row.offerVisible) << row.logged;
    }
}

TEST(RewardedVideoResults, NotReadyOffersNothingAndALateResultAfterTheSceneIsGoneIsDropped) {
    zd::Engine engine;
    zd::ScriptedAdNetwork& ads = UseScriptedAds(engine);
    engine.CreateNode("Offer")->AddComponent<multi>();
    engine.RunFrames(3);
    EXPECT_TRUE(ads.shows.empty());

    ads.SetReady("rewardedVideo", true);
    ads.SetDelayFrames(5);
    zd::Node* n = engine.CreateNode("Offer2");
    n->AddComponent<multi>();
    engine.Tick();
    // One frame has passed of the five the result takes, so the node goes while its answer is
    // still pending.
    engine.Destroy(n);
    engine.RunFrames(10);  // the result arrives with nobody left to take it
    EXPECT_EQ(engine.settings().GetInt("multi"), 0);
}

TEST(NoNetworkGuard, FreezesTheScene1point1SecondsAfterItStarts) {
    for (bool reachable : {true, false}) {
        zd::Engine engine{zd::test::EngineBuilder()
                              .Network(reachable ? zd::NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : zd::NetworkReachability::NotReachable)
                              .Options()};
        zd::Node* car = engine.CreateNode("Car");
        car->tag = "kocsi";
        auto* body = car->AddComponent<zd::Rigidbody>();
        // A constraint set beforehand shows that the freeze replaces the body's constraints
        // instead of adding to them.
        body->constraints = zd::FreezeFlags::FreezeRotationZ;
        engine.RegisterScene("Race", [&](zd::Engine& e) {
            zd::Node* panel = e.CreateNode("nincsnet");
            panel->SetActive(false);
            e.CreateNode("Guard")->AddComponent<adsstart>()->nincsnet = panel;
            return true;
        });
        engine.KeepAcrossScenes(car);
        ASSERT_TRUE(engine.LoadSceneNow("Race"));
        // The scene creates the panel first, which makes it root 0. Changing the order in the
        // scene function would pick the wrong node here.
        zd::Node* panel = engine.activeScene().roots[0];
        // No frame has run yet, so the panel must already be up when the load returns.
        EXPECT_EQ(panel->activeSelf(), !reachable);
        engine.RunFrames(64);  // 1.067 s
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        // 67 frames at 60 per second make 1.117 s, just past the limit that 64 frames stay under.
        engine.RunFrames(3);  // past 1.1 s
        EXPECT_EQ(engine.time().timeScale, reachable ? 1.0f : 0.0f);
        EXPECT_EQ(zd::AudioListener::volume(engine), reachable ? 1.0f : 0.0f);
        EXPECT_EQ(body->constraints,
                  reachable ? zd::FreezeFlags::FreezeRotationZ : zd::FreezeFlags::FreezePositionY);
    }
}

}  // namespace
