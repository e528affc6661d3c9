#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RunnerSceneFile.h"
#include "game/GameManager.h"
#include "generation/InfiniteObjectGenerator.h"
#include "gui/GUIManager.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/ui/Text.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "player/TutorialTrigger.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/PlatformObject.h"

namespace runner_test {
namespace {

using Corvane::InfiniteGenerator::InfiniteObjectGenerator;
using Corvane::Player::CameraController;
using Corvane::Player::ChaseController;
using Corvane::Player::PlayerController;
using Corvane::Player::SlotPosition;

// The platforms in play.
std::vector<Corvane::InfiniteObjects::PlatformObject*> Platforms(zd::Engine& engine) {
    std::vector<Corvane::InfiniteObjects::PlatformObject*> out;
    engine.FindComponents(out);
    return out;
}

// Whether a platform of the track lies below `at` (the target's x and z).
bool OnTheTrack(zd::Engine& engine, const glm::vec3& at) {
    const int platforms = zd::LayerMask::GetMask(engine, {"Platform", "PlatformJump"});
    return engine.Get<zd::PhysicsWorld>().Raycast({at.x, 50.0f, at.z}, {0.0f, -1.0f, 0.0f}, 100.0f,
                                                  platforms);
}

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

// On the runner's own track: tilts through the input controller move the
// target across the lanes the generator spaces; moving the track brings the
// first turn platform's trigger to the player, who turns onto a branch: the
// heading follows the branch the track takes, the target lies on the
// branch's axis, and the lanes lie across the new heading.
TEST(RunnerScenePlayer, LanesAndATurnOnTheTrack) {
    for (std::uint32_t seed : {3u, 6u, 7u}) {  // left after a jump at the branch, left, right
        SCOPED_TRACE(seed);
        RunnerSceneFile r;
        r.engine->random().Seed(seed);  // the track laid at set-up and every turn trigger's draw
        ASSERT_TRUE(r.Load()) << r.LogText();
        r.gm().StartGame(false);
        auto& player = dynamic_cast<PlayerController&>(*r.gm().playerController);
        auto& input = *InputController::instance;
        auto& track = *InfiniteObjectGenerator::instance;
        input.freeHorizontalMovement = false;
        const float lane = track.slotDistance;

        auto tilt = [&](float value) {
            input.CheckHorizontalPosition(value);
            return player.targetPosition;
        };
        EXPECT_FLOAT_EQ(tilt(0.3f).x, lane);
        EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Right);
        EXPECT_TRUE(player.GetComponent<zd::Animation>()->IsPlaying("RunRightStrafe"));
        EXPECT_FLOAT_EQ(tilt(0.0f).x, 0.0f);
        EXPECT_FLOAT_EQ(tilt(-0.3f).x, -lane);
        EXPECT_TRUE(OnTheTrack(*r.engine, player.targetPosition));
        tilt(0.0f);

        // The track moves past the player (as a driver would move it) until the player has turned.
        int frames = 0;
        const glm::quat straight = player.targetRotation;
        while (zd::Angle(player.targetRotation, straight) < 1.0f && frames < 20000) {
            track.MoveObjects(0.25f);
            r.engine->Tick();
            ++frames;
        }
        ASSERT_LT(frames, 20000) << "no turn within " << frames * 0.25f << " units";
        EXPECT_TRUE(player.canUpdatePosition);
        const glm::vec3 heading = player.targetRotation * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_TRUE(zd::VecEqual(heading, track.GetMoveDirection()));
        EXPECT_TRUE(zd::VecEqual(track.spawnDirection, track.GetMoveDirection())) << "the branch was taken";
        EXPECT_NEAR(std::abs(heading.x), 1.0f, 1e-4f);

        for (int i = 0; i < 40; ++i) {  // ten units onto the branch
            track.MoveObjects(0.25f);
            r.engine->Tick();
        }
        // The branch's platforms run along the new heading through the target.
        const glm::vec3 right = zd::Cross(glm::vec3(0.0f, 1.0f, 0.0f), heading);
        const glm::vec3 centre = player.targetPosition;
        int alongTheBranch = 0;
        for (const Corvane::InfiniteObjects::PlatformObject* platform : Platforms(*r.engine)) {
            const glm::vec3 offset = platform->node().position() - centre;
            if (!zd::VecEqual(platform->node().forward(), heading) ||
                std::abs(zd::Dot(offset, heading)) > 40.0f)
                continue;
            ++alongTheBranch;
            EXPECT_NEAR(zd::Dot(offset, right), 0.0f, 1e-3f) << platform->node().name;
        }
        EXPECT_GE(alongTheBranch, 2);
        const glm::vec3 inRight = tilt(0.3f);
        EXPECT_NEAR(zd::Dot(inRight - centre, right), lane, 1e-3f);
        tilt(0.0f);
        const glm::vec3 inLeft = tilt(-0.3f);
        EXPECT_NEAR(zd::Dot(inLeft - centre, right), -lane, 1e-3f);
    }
}

// A jump platform's gap: running across it at the slabs' height goes on;
// dropping into it ends the run through the run controller.
TEST(RunnerScenePlayer, DroppingIntoAPitEndsTheRun) {
    RunnerSceneFile r;
    r.engine->random().Seed(4);
    ASSERT_TRUE(r.Load()) << r.LogText();
    r.gm().StartGame(false);
    auto& track = *InfiniteObjectGenerator::instance;
    zd::Node& player = r.gm().playerController->node();
    int frames = 0;
    while (OnTheTrack(*r.engine, player.position()) && frames < 20000) {
        track.MoveObjects(0.25f);
        r.engine->Tick();
        ++frames;
    }
    ASSERT_LT(frames, 20000) << "no gap within " << frames * 0.25f << " units";
    r.engine->RunFrames(4);  // over the gap, still at the slabs' height
    EXPECT_TRUE(r.gm().IsGameActive());
    player.SetPosition(player.position() - glm::vec3(0.0f, 1.0f, 0.0f));
    r.engine->Tick();
    EXPECT_FALSE(r.gm().IsGameActive());
    EXPECT_TRUE(r.gm().gameOverPending());
}

// The tutorial's track carries its hints, one volume along each platform
// that leads up to a lesson: the panel shows the strafe hint along the third
// platform, the jump hint along the fourth, and goes once the player is past
// them.
TEST(RunnerScenePlayer, TutorialHintsAlongTheTutorialTrack) {
    RunnerSceneFile r;
    ASSERT_TRUE(r.Load()) << r.LogText();
    r.RemoveDriver();  // the test moves the track
    r.gm().ToggleTutorial();
    std::vector<Corvane::Player::TutorialTrigger*> hints;
    r.engine->FindComponents(hints);
    ASSERT_EQ(hints.size(), 4u);
    r.gm().StartGame(false);
    auto& track = *InfiniteObjectGenerator::instance;
    const zd::Node* panel = r.Node("GUI/Tutorial");
    ASSERT_TRUE(panel);
    const zd::Text* label = r.gui().tutorialLabelText.get();
    ASSERT_TRUE(label);
    float run = 0.0f;
    auto runTo = [&](float distance) {
        for (; run < distance; run += 0.25f) {
            track.MoveObjects(0.25f);
            r.engine->Tick();
        }
    };
    runTo(19.0f);
    EXPECT_FALSE(panel->activeInHierarchy());
    runTo(21.5f);
    ASSERT_TRUE(panel->activeInHierarchy());
    const std::string strafe = label->text;
    runTo(35.0f);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_NE(label->text, strafe);
    runTo(45.0f);
    EXPECT_FALSE(panel->activeInHierarchy()) << "past the hints' platforms";
}

}  // namespace
}  // namespace runner_test
