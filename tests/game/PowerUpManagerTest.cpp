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

}  // namespace
}  // namespace Corvane::Game::test
