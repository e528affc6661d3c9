#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerScene.h"

namespace Corvane::Game::test {
namespace {

using CallList = std::vector<std::string>;

RunnerOptions WithMissionManager() {
    RunnerOptions o;
    o.realMissions = true;
    o.scoreMultiplierIncrement = 0.5f;
    return o;
}

// Goals 100 points, 5 coins and 1 run for the novice missions, 10 times that
// for the competent ones; every mission's banner text is "done <value>".
void GiveGoals(StaticData& sd) {
    sd.missionGoal = {100, 1000, 10000, 0, 5, 50, 500, 0, 1, 10, 100, 0};
    sd.missionCompleteText.clear();
    for (int m = 0; m < 12; ++m) sd.missionCompleteText.push_back("done " + std::to_string(m));
}

// The multiplier is rebuilt from the stored progress: 1 + increment x the
// missions completed over all tracks. A value that is not one of its
// track's reads as the track's novice mission.
TEST(MissionManager, StoredProgressGivesTheMultiplierOnLoad) {
    struct Case {
        const char* what;
        std::vector<int> stored;  // Mission0..2; -1 leaves the key absent
        std::vector<MissionType> active;
        float multiplier;
    };
    const Case cases[] = {
        {"first start",
         {-1, -1, -1},
         {MissionType::NoviceRunner, MissionType::NoviceCoinCollector, MissionType::NovicePlayCount},
         1.0f},
        {"two, three and one completed",
         {2, 7, 9},
         {MissionType::ExpertRunner, MissionType::CoinCollectorComplete, MissionType::CompetentPlayCount},
         4.0f},
        {"another track's values",
         {5, 11, 3},
         {MissionType::NoviceRunner, MissionType::NoviceCoinCollector, MissionType::NovicePlayCount},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerScene s(WithMissionManager());
        for (int t = 0; t < 3; ++t)
            if (c.stored[static_cast<std::size_t>(t)] >= 0)
                s.engine->settings().SetInt(MissionManager::MissionKey(t),
                                            c.stored[static_cast<std::size_t>(t)]);
        s.Load();
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(s.missionManager->GetMission(t), c.active[static_cast<std::size_t>(t)]);
        EXPECT_FLOAT_EQ(s.missionManager->GetScoreMultiplier(), c.multiplier);
    }
}

// During a run the missions are checked every 0.1 s. Score and coins
// reaching two goals at once complete the first track at one check and the
// second at the next; each completion is stored, raises the multiplier, is
// announced on the banner and raised as OnMissionComplete.
TEST(MissionManager, InRunChecksCompleteOneMissionAtATimeAndStoreIt) {
    RunnerScene s(WithMissionManager());
    s.Load();
    GiveGoals(*s.sd);
    struct Completions {
        std::vector<MissionType> list;
        void Add(MissionType m) { list.push_back(m); }
    } completed;
    s.missionManager->OnMissionComplete.Subscribe(&completed, &Completions::Add);
    s.gm->StartGame(false);
    s.RecordCalls();

    s.dm->AddToScore(150.0f);
    s.dm->AddToCoins(5, true);
    s.calls.Take();
    s.engine->RunFrames(8);  // one check, after 0.1 s
    EXPECT_EQ(completed.list, (std::vector<MissionType>{MissionType::NoviceRunner}));
    EXPECT_EQ(s.calls.Take(), (CallList{"GUIManager.ShowInGameMissionCompletePanel(\"done 0\")"}));
    s.engine->RunFrames(7);  // the next check, 0.1 s later
    EXPECT_EQ(completed.list,
              (std::vector<MissionType>{MissionType::NoviceRunner, MissionType::NoviceCoinCollector}));
    EXPECT_EQ(s.calls.Take(), (CallList{"GUIManager.ShowInGameMissionCompletePanel(\"done 4\")"}));
    s.engine->RunFrames(60);
    EXPECT_EQ(completed.list.size(), 2u) << "the competent goals are not reached";

    EXPECT_EQ(s.missionManager->GetMission(0), MissionType::CompetentRunner);
    EXPECT_EQ(s.missionManager->GetMission(1), MissionType::CompetentCoinCollector);
    EXPECT_EQ(s.engine->settings().GetInt("Mission0"), 1);
    EXPECT_EQ(s.engine->settings().GetInt("Mission1"), 5);
    EXPECT_FALSE(s.engine->settings().HasKey("Mission2"));
    EXPECT_FLOAT_EQ(s.missionManager->scoreMultiplier, 2.0f);
    EXPECT_EQ(s.dm->GetScore(true), 300);
}

// No check runs while the run is paused; the checks go on after the resume.
TEST(MissionManager, NoChecksWhilePaused) {
    RunnerScene s(WithMissionManager());
    s.Load();
    GiveGoals(*s.sd);
    s.gm->StartGame(false);
    s.gm->PauseGame(true);
    s.dm->AddToScore(100.0f);
    s.engine->RunFrames(60);
    EXPECT_EQ(s.missionManager->GetMission(0), MissionType::NoviceRunner);
    s.gm->PauseGame(false);
    s.engine->RunFrames(7);
    EXPECT_EQ(s.missionManager->GetMission(0), MissionType::CompetentRunner);
}

// With no run played and a novice goal of one run, the mission completes at
// the end of the first run (which counts), not during it; ending that run a
// second time (a restart from the end-of-run screen) checks nothing more.
TEST(MissionManager, PlayCountMissionCompletesAtTheEndOfTheRun) {
    RunnerOptions o = WithMissionManager();
    o.allowRevives = false;
    RunnerScene s(o);
    s.Load();
    GiveGoals(*s.sd);
    s.sd->missionGoal[9] = 2;  // competent: two runs
    s.gm->StartGame(false);
    s.engine->RunFrames(60);
    EXPECT_EQ(s.missionManager->GetMission(2), MissionType::NovicePlayCount);
    s.gm->GameOver(GameOverType::Pit, true);
    s.engine->RunFrames(3 * 60);
    EXPECT_EQ(s.missionManager->GetMission(2), MissionType::CompetentPlayCount);
    EXPECT_EQ(s.dm->GetPlayCount(), 1);
    s.gm->RestartGame(false);
    EXPECT_EQ(s.missionManager->GetMission(2), MissionType::CompetentPlayCount)
        << "the first run is not counted again";
    s.gm->GameOver(GameOverType::Pit, true);
    s.engine->RunFrames(3 * 60);
    EXPECT_EQ(s.missionManager->GetMission(2), MissionType::ExpertPlayCount) << "the second run counts";
}

// A completed track is never tested again and never raises the multiplier.
TEST(MissionManager, CompletedTracksStayComplete) {
    RunnerScene s(WithMissionManager());
    for (int t = 0; t < 3; ++t) s.engine->settings().SetInt(MissionManager::MissionKey(t), 4 * t + 3);
    s.Load();
    s.sd->missionGoal.assign(12, 0);
    EXPECT_FLOAT_EQ(s.missionManager->scoreMultiplier, 5.5f);
    EXPECT_EQ(s.missionManager->CheckForCompletedMissions(false), MissionType::None);
    EXPECT_FLOAT_EQ(s.missionManager->scoreMultiplier, 5.5f);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(s.engine->settings().GetInt(MissionManager::MissionKey(t)), 4 * t + 3);
}

}  // namespace
}  // namespace Corvane::Game::test
