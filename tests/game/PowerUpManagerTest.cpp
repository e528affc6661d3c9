#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerScene.h"

namespace Corvane::Game::test {
namespace {

using CallList = std::vector<std::string>;

RunnerOptions WithPowerUpManager() {
    RunnerOptions o;
    o.realPowerUps = true;
    return o;
}

// A power-up runs for its length at the player's level (10 s in the scene's
// tables) and then ends itself through the run controller, which tells the
// player and the GUI; the coin value follows it.
TEST(PowerUpManager, RunsForItsLengthThenEndsThroughTheRunController) {
    RunnerScene s(WithPowerUpManager());
    s.Load();
    s.gm->StartGame(false);
    s.RecordCalls();
    s.gm->ActivatePowerUp(PowerUpTypes::DoubleCoin, true);
    EXPECT_EQ(s.powerUpManager->GetActivePowerUp(), PowerUpTypes::DoubleCoin);
    EXPECT_FLOAT_EQ(s.powerUpManager->activePowerUpData.duration, 10.0f);
    EXPECT_EQ(s.gm->CoinCollected(), 2);
    s.calls.Take();

    s.engine->RunFrames(10 * 60 - 5);
    EXPECT_EQ(s.powerUpManager->GetActivePowerUp(), PowerUpTypes::DoubleCoin);
    EXPECT_TRUE(s.calls.list().empty());
    s.engine->RunFrames(10);
    EXPECT_EQ(s.powerUpManager->GetActivePowerUp(), PowerUpTypes::None);
    EXPECT_EQ(s.gm->CoinCollected(), 1);
    EXPECT_EQ(s.calls.Take(), (CallList{"PlayerController.ActivatePowerUp(DoubleCoin,false)",
                                        "GUIManager.ActivatePowerUp(DoubleCoin,false,10)"}));
    s.engine->RunFrames(60);
    EXPECT_TRUE(s.calls.list().empty());  // ended once
}

// A new power-up ends the running one first, which reports its end before
// the new one starts; a revive's reset ends it without waiting.
TEST(PowerUpManager, ANewPowerUpOrAResetEndsTheRunningOne) {
    RunnerScene s(WithPowerUpManager());
    s.Load();
    s.gm->StartGame(false);
    s.gm->ActivatePowerUp(PowerUpTypes::CoinMagnet, true);
    s.RecordCalls();
    s.gm->ActivatePowerUp(PowerUpTypes::Invincibility, true);
    EXPECT_EQ(s.calls.Take(), (CallList{"PlayerController.ActivatePowerUp(CoinMagnet,false)",
                                        "GUIManager.ActivatePowerUp(CoinMagnet,false,10)",
                                        "PlayerController.ActivatePowerUp(Invincibility,true)",
                                        "GUIManager.ActivatePowerUp(Invincibility,true,10)"}));
    s.powerUpManager->ResetValues();
    EXPECT_EQ(s.powerUpManager->GetActivePowerUp(), PowerUpTypes::None);
    EXPECT_EQ(s.calls.Take(), (CallList{"PlayerController.ActivatePowerUp(Invincibility,false)",
                                        "GUIManager.ActivatePowerUp(Invincibility,false,10)"}));
    s.engine->RunFrames(11 * 60);
    EXPECT_TRUE(s.calls.list().empty());  // the stopped duration does not end it again
}

// A 10 s power-up paused after 4 s through the run controller and resumed
// 30 s later ends 6 s after the resume: the pause keeps the time left.
TEST(PowerUpManager, PausedPowerUpEndsItsRemainingTimeAfterTheResume) {
    RunnerScene s(WithPowerUpManager());
    s.Load();
    s.gm->StartGame(false);
    s.gm->ActivatePowerUp(PowerUpTypes::CoinMagnet, true);
    s.engine->RunFrames(4 * 60);
    s.gm->PauseGame(true);
    EXPECT_NEAR(s.powerUpManager->activePowerUpData.duration, 6.0f, 0.02f);
    s.engine->RunFrames(30 * 60);
    EXPECT_TRUE(s.powerUpManager->IsPowerUpActive(PowerUpTypes::CoinMagnet)) << "no time runs while paused";
    s.gm->PauseGame(false);
    s.engine->RunFrames(6 * 60 - 3);
    EXPECT_TRUE(s.powerUpManager->IsPowerUpActive(PowerUpTypes::CoinMagnet));
    s.engine->RunFrames(6);
    EXPECT_EQ(s.powerUpManager->GetActivePowerUp(), PowerUpTypes::None);
}

// Notices that repeat the current state change nothing: a second pause does
// not take the paused time off again, and a resume of a running power-up
// does not start a second, unreduced wait.
TEST(PowerUpManager, RepeatedPauseAndResumeNoticesCountOnce) {
    RunnerScene s(WithPowerUpManager());
    s.Load();
    s.gm->StartGame(false);
    s.gm->ActivatePowerUp(PowerUpTypes::DoubleCoin, true);
    PowerUpManager& p = *s.powerUpManager;
    s.engine->RunFrames(2 * 60);
    p.GamePaused(false);  // running: ignored
    p.GamePaused(true);
    s.engine->RunFrames(60);
    p.GamePaused(true);  // already paused: ignored
    EXPECT_NEAR(p.activePowerUpData.duration, 8.0f, 0.02f);
    p.GamePaused(false);
    s.engine->RunFrames(8 * 60 - 3);
    EXPECT_TRUE(p.IsPowerUpActive(PowerUpTypes::DoubleCoin));
    s.engine->RunFrames(6);
    EXPECT_FALSE(p.IsPowerUpActive(PowerUpTypes::DoubleCoin));
}

// The duration follows the power-up's upgrade level (one table entry per
// level, level 0 included); a level whose length is 0 ends at the next frame.
TEST(PowerUpManager, DurationFollowsTheUpgradeLevel) {
    struct Case {
        int upgrades;     // bought in the store before the pickup
        float length;     // the table's entry for that level
        int framesAlive;  // frames after the pickup that it still runs
    };
    const Case cases[] = {{0, 10.0f, 599}, {1, 2.5f, 149}, {3, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrades);
        RunnerScene s(WithPowerUpManager());
        s.Load();
        // Invincibility is power-up 2: its lengths are entries 8..11 with three levels.
        s.sd->powerUpLength[8 + static_cast<std::size_t>(c.upgrades)] = c.length;
        s.dm->AdjustTotalCoins(1000, true);
        for (int i = 0; i < c.upgrades; ++i) s.gm->UpgradePowerUp(PowerUpTypes::Invincibility);
        ASSERT_EQ(s.dm->GetPowerUpLevel(PowerUpTypes::Invincibility), c.upgrades);
        s.gm->StartGame(false);
        s.gm->ActivatePowerUp(PowerUpTypes::Invincibility, true);
        EXPECT_FLOAT_EQ(s.powerUpManager->activePowerUpData.duration, c.length);
        s.engine->RunFrames(c.framesAlive);
        EXPECT_TRUE(s.powerUpManager->IsPowerUpActive(PowerUpTypes::Invincibility));
        s.engine->RunFrames(2);
        EXPECT_FALSE(s.powerUpManager->IsPowerUpActive(PowerUpTypes::Invincibility));
    }
}

}  // namespace
}  // namespace Corvane::Game::test
