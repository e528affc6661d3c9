#include <gtest/gtest.h>

#include "RunnerScene.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/DeathTrigger.h"
#include "player/InputController.h"
#include "player/PlayerController.h"

namespace Corvane::Game::test {
namespace {

// The run controller with the real player parts: setting up creates the
// character with its player controller (set up and waiting, off) and the
// chaser (at its spawn place, idle), and finds the camera and the input;
// starting a run switches them all on.
TEST(RunWithThePlayer, SettingUpAndStarting) {
    RunnerOptions o;
    o.realPlayer = true;
    RunnerScene s(o);
    s.Load();
    Player::PlayerController* player = s.playerController();
    Player::ChaseController* chaser = s.chaseController();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(chaser, nullptr);
    EXPECT_EQ(&player->node(), s.gm->character.get());
    EXPECT_EQ(player->startPosition, o.playerStart);
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(chaser->node().position(), glm::vec3(0.0f, 0.0f, -30.0f));
    EXPECT_FALSE(chaser->gameActive);
    EXPECT_EQ(s.gm->cameraController.get(), s.cameraController);
    EXPECT_EQ(s.gm->inputController.get(), s.inputController);

    s.gm->StartGame(false);
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(chaser->gameActive);
    EXPECT_TRUE(s.cameraController->gameActive);
    EXPECT_TRUE(s.inputController->acceptInput);
    EXPECT_EQ(s.inputController->playerController.get(), player);
}

// A fall into a pit's volume ends the run through the run controller: the
// input and the player stop, the end screen follows; a restart starts the
// player afresh at its start, switched on.
TEST(RunWithThePlayer, DeathTriggerEndsTheRunAndARestartStartsAgain) {
    RunnerOptions o;
    o.realPlayer = true;
    o.allowRevives = false;
    RunnerScene s(o);
    s.Load();
    zd::Node* pit = s.engine->CreateNode("Pit");
    pit->SetPosition({0.0f, -10.0f, 20.0f});
    auto* volume = pit->AddComponent<zd::BoxCollider>();
    volume->isTrigger = true;
    volume->size = glm::vec3(6.0f, 4.0f, 6.0f);
    pit->AddComponent<Player::DeathTrigger>();
    s.gm->StartGame(false);
    Player::PlayerController& player = *s.playerController();
    player.ChangeSlots(Player::SlotPosition::Left);

    player.node().SetPosition({0.0f, -10.0f, 20.0f});
    s.engine->Tick();
    EXPECT_FALSE(s.gm->gameActive);
    EXPECT_FALSE(s.inputController->enabled());
    EXPECT_FALSE(player.enabled());
    s.engine->RunFrames(125);
    EXPECT_EQ(s.gui->shown, GUIState::EndGame);

    s.gm->RestartGame(false);
    EXPECT_TRUE(s.gm->gameActive);
    EXPECT_TRUE(player.enabled());
    EXPECT_TRUE(s.inputController->enabled());
    EXPECT_EQ(player.node().position(), o.playerStart);
    EXPECT_EQ(player.GetCurrentSlotPosition(), Player::SlotPosition::Center);
}

// A revive after a run off the track: the player is turned back along the
// track's direction and stands on the ground found below it; the chaser
// stays where it was and is turned the same way.
TEST(RunWithThePlayer, ReviveTurnsThePlayerAlongTheTrack) {
    RunnerOptions o;
    o.realPlayer = true;
    RunnerScene s(o);
    s.engine->settings().SetInt("SecondaryCoins", 5);
    s.Load();
    s.gm->StartGame(false);
    Player::PlayerController& player = *s.playerController();
    player.node().SetRotation(zd::LookRotation({1.0f, 0.0f, 0.0f}));  // ran off to the right
    s.gm->GameOver(GameOverType::Pit, false);
    const glm::vec3 chaserAt = s.chaseController()->node().position();
    s.gm->TryRevive();
    s.engine->Tick();
    EXPECT_TRUE(s.gm->gameActive);
    EXPECT_TRUE(zd::VecEqual(player.node().forward(), {0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(player.node().position().y, 1.5f);
    EXPECT_TRUE(zd::VecEqual(s.chaseController()->node().forward(), {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(s.chaseController()->node().position().z, chaserAt.z);
    EXPECT_TRUE(player.enabled());
}

}  // namespace
}  // namespace Corvane::Game::test
