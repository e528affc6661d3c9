#include <gtest/gtest.h>

#include "RunnerSceneFile.h"
#include "game/GameManager.h"
#include "platform/math/Vector.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/PlayerController.h"
#include "track_objects/InfiniteObject.h"

namespace runner_test {
namespace {

using Corvane::Player::CameraController;
using Corvane::Player::ChaseController;
using Corvane::Player::PlayerController;

// The run controller's set-up makes the selected character with its real
// controller (set up, off until a run, its effects and coin magnet volume
// bound) and the chaser from its template at its spawn place; a run sets
// the character, the chaser and the follow camera going.
TEST(RunnerScenePlayer, StartBringsTheCharacterChaserAndCamera) {
    RunnerSceneFile r;
    ASSERT_TRUE(r.Load()) << r.LogText();
    auto* player = dynamic_cast<PlayerController*>(r.gm().playerController.get());
    auto* chaser = dynamic_cast<ChaseController*>(r.gm().chaseController.get());
    ASSERT_TRUE(player);
    ASSERT_TRUE(chaser);
    ASSERT_TRUE(CameraController::instance);
    CameraController& camera = *CameraController::instance;
    EXPECT_EQ(r.gm().cameraController.get(), &camera);

    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(player->coinCollectionParticleSystem && player->secondaryCoinCollectionParticleSystem);
    ASSERT_EQ(player->powerUpParticleSystem.size(), 4u);
    for (const auto& fx : player->powerUpParticleSystem) EXPECT_TRUE(fx);
    ASSERT_TRUE(player->coinMagnetTrigger);
    EXPECT_FALSE(player->coinMagnetTrigger->activeSelf());
    EXPECT_EQ(Corvane::InfiniteObjects::InfiniteObject::playerCollisionParticleSystem.get(),
              player->collisionParticleSystem.get());
    EXPECT_EQ(chaser->node().position(), glm::vec3(0.0f, 0.0f, -40.0f));

    r.gm().StartGame(false);
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(chaser->gameActive);
    EXPECT_TRUE(chaser->thisAnimation->IsPlaying("Run"));
    EXPECT_TRUE(camera.gameActive);
    EXPECT_TRUE(camera.IsInGameTransform());
    r.engine->RunFrames(170);  // the chaser's preview: close behind the player
    const glm::vec3 behind = player->node().position() - chaser->node().position();
    EXPECT_NEAR(behind.z, 2.6f, 0.05f);
    r.engine->RunFrames(60);
    EXPECT_GT(player->node().position().z - chaser->node().position().z, 5.0f) << "falling back";

    // An obstacle hit: a stumble, the camera shakes, the chaser closes in again.
    zd::Node& wall = *r.engine->CreateNode("Wall");
    player->ObstacleCollision(wall, player->node().position() + glm::vec3(0.0f, 1.0f, 0.5f));
    EXPECT_TRUE(player->isStumbling);
    EXPECT_TRUE(camera.isShaking);
    EXPECT_TRUE(chaser->IsVisible());
    EXPECT_TRUE(player->collisionParticleSystem->isPlaying());
}

}  // namespace
}  // namespace runner_test
