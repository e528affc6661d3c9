#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "RunnerSceneFile.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "generation/InfiniteObjectGenerator.h"
#include "platform/core/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "runner/HeadlessRunner.h"
#include "runner/RunnerDriver.h"
#include "track_objects/PlatformObject.h"

namespace runner_test {
namespace {

using Corvane::InfiniteGenerator::InfiniteObjectGenerator;
using Corvane::Player::PlayerController;
using Corvane::Player::SlotPosition;
using Corvane::Runner::RunnerDriver;
using zd::KeyCode;

PlayerController& ThePlayer(RunnerSceneFile& r) {
    return dynamic_cast<PlayerController&>(*r.gm().playerController);
}

// A key pressed for one frame and let go the next.
void Tap(RunnerSceneFile& r, KeyCode key) {
    r.engine->input().SetKey(key, true);
    r.engine->Tick();
    r.engine->input().SetKey(key, false);
    r.engine->Tick();
}

// The newest platform of the track, where the track's pieces are seen to move.
zd::Node& SomePlatform(RunnerSceneFile& r) {
    std::vector<Corvane::InfiniteObjects::PlatformObject*> platforms;
    r.engine->FindComponents(platforms);
    EXPECT_FALSE(platforms.empty());
    return platforms.front()->node();
}

// Without the driver the run stands still, as the framework alone has it:
// nothing moves the track or the player, and no distance is scored. With it
// the track moves past the player at the character's forward speed, the
// score grows with the distance, and a pause stops both until the resume.
TEST(RunnerDriver, MovesTheRunOnlyWhenPresentAndNotPaused) {
    for (const bool withDriver : {false, true}) {
        SCOPED_TRACE(withDriver ? "with the driver" : "without it");
        RunnerSceneFile r;
        ASSERT_TRUE(r.Load()) << r.LogText();
        ASSERT_TRUE(RunnerDriver::instance);
        if (!withDriver) r.RemoveDriver();
        r.gm().StartGame(false);
        PlayerController& player = ThePlayer(r);
        zd::Node& platform = SomePlatform(r);
        const glm::vec3 platformAt = platform.position();
        const glm::vec3 playerAt = player.node().position();
        r.engine->RunFrames(60);
        if (!withDriver) {
            EXPECT_EQ(platform.position(), platformAt);
            EXPECT_EQ(player.node().position(), playerAt);
            EXPECT_EQ(player.totalMoveDistance, 0.0f);
            EXPECT_EQ(r.dm().GetScore(), 0);
            continue;
        }
        // A second at the start speed (12 units a second, rising with the distance).
        EXPECT_NEAR(player.totalMoveDistance, 12.0f, 0.2f);
        EXPECT_NEAR(zd::Distance(platform.position(), platformAt), player.totalMoveDistance, 1e-3f);
        EXPECT_GE(r.dm().GetScore(), 11);
        EXPECT_TRUE(player.onGround);
        EXPECT_NEAR(player.node().position().y, 0.0f, 1e-4f) << "on the platforms' top";

        r.gm().PauseGame(true);
        const float pausedAt = player.totalMoveDistance;
        const glm::vec3 platformPaused = platform.position();
        r.engine->RunFrames(30);
        EXPECT_EQ(player.totalMoveDistance, pausedAt);
        EXPECT_EQ(platform.position(), platformPaused);
        r.gm().PauseGame(false);
        r.engine->RunFrames(30);
        EXPECT_GT(player.totalMoveDistance, pausedAt + 5.0f);
    }
}

// The keys: A/D and the arrows move a lane at a time, the node easing over
// to the lane within a fraction of a second; Escape pauses and resumes; a
// tilt reaches the input controller only when it is the device's own.
TEST(RunnerDriver, KeysChangeLanesAndPauseAndTheDevicesTiltSteers) {
    RunnerSceneFile r;
    ASSERT_TRUE(r.Load()) << r.LogText();
    r.gm().StartGame(false);
    PlayerController& player = ThePlayer(r);
    const float lane = InfiniteObjectGenerator::instance->slotDistance;

    Tap(r, KeyCode::D);
    EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Right);
    r.engine->RunFrames(20);
    EXPECT_NEAR(player.node().position().x, lane, 0.05f) << "eased over within a third of a second";
    Tap(r, KeyCode::LeftArrow);
    Tap(r, KeyCode::A);
    EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Left);
    Tap(r, KeyCode::A);
    EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Left) << "no lane beyond the outer one";
    r.engine->input().SetKey(KeyCode::RightArrow, true);
    r.engine->RunFrames(10);
    EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Center) << "a held key moves once";
    r.engine->input().SetKey(KeyCode::RightArrow, false);

    Tap(r, KeyCode::Escape);
    EXPECT_TRUE(r.gm().gamePaused);
    Tap(r, KeyCode::D);
    EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Center) << "no lane change while paused";
    Tap(r, KeyCode::Escape);
    EXPECT_FALSE(r.gm().gamePaused);

    // The scene's input controller moves freely by the tilt.
    ASSERT_TRUE(InputController::instance->freeHorizontalMovement);
    const float before = player.targetHorizontalPosition;
    r.engine->input().SetAcceleration({0.3f, 0.0f, -0.95f}, false);  // made from keys
    r.engine->RunFrames(3);
    EXPECT_EQ(player.targetHorizontalPosition, before);
    r.engine->input().SetAcceleration({0.3f, 0.0f, -0.95f}, true);  // the device's
    r.engine->RunFrames(3);
    EXPECT_GT(player.targetHorizontalPosition, before);
}

// At a turn the key of a side the platform turns to takes the turn to that
// side, at the platform's centre, and the platform's own trigger turns the
// player no more: the heading and the track's direction swing a quarter
// round to that side once, the branch becomes the track and runs through
// the lanes' centre line, and the lanes still work across it.
TEST(RunnerDriver, AKeyAtATurnTakesTheTurnToItsSide) {
    struct Case {
        std::uint32_t seed;  // the track laid
        bool right;          // the side asked for
    };
    // A right turn, a left one, and a branch either way (one side differs from its trigger's draw).
    for (const Case c : {Case{3, true}, Case{6, false}, Case{11, false}, Case{11, true}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << (c.right ? " right" : " left"));
        RunnerSceneFile r;
        r.engine->random().Seed(c.seed);
        ASSERT_TRUE(r.Load()) << r.LogText();
        RunnerDriver& driver = *RunnerDriver::instance;
        r.gm().StartGame(false);
        PlayerController& player = ThePlayer(r);
        auto& track = *InfiniteObjectGenerator::instance;
        // Hopping all the way, so that no pit on the way ends the run.
        int frames = 0;
        while (frames++ < 6000 && !driver.TurnAhead(c.right)) {
            driver.Jump();
            r.engine->Tick();
        }
        ASSERT_TRUE(driver.TurnAhead(c.right)) << "no such turn within 100 s";
        const bool right = c.right;
        const glm::vec3 before = track.GetMoveDirection();
        // Q/E, or the arrow keys, which also change lanes away from a turn.
        Tap(r, right ? KeyCode::RightArrow : KeyCode::Q);
        EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Center) << "the key went to the turn";
        for (int i = 0; i < 120 && zd::VecEqual(track.GetMoveDirection(), before); ++i) r.engine->Tick();
        const glm::vec3 after = track.GetMoveDirection();
        EXPECT_NEAR(zd::Dot(after, before), 0.0f, 1e-4f) << "a quarter turn";
        EXPECT_GT(zd::Dot(zd::Cross(before, after), glm::vec3(0.0f, right ? 1.0f : -1.0f, 0.0f)), 0.99f)
            << "to the side asked for";
        EXPECT_TRUE(player.canUpdatePosition);
        EXPECT_TRUE(zd::VecEqual(track.spawnDirection, after)) << "the branch became the track";
        r.engine->RunFrames(40);
        // The branch's platforms run along the new heading through the lane centre line.
        const glm::vec3 across = zd::Cross(glm::vec3(0.0f, 1.0f, 0.0f), after);
        const glm::vec3 centre = player.targetPosition;
        std::vector<Corvane::InfiniteObjects::PlatformObject*> platforms;
        r.engine->FindComponents(platforms);
        int alongTheBranch = 0;
        for (const Corvane::InfiniteObjects::PlatformObject* platform : platforms) {
            const glm::vec3 offset = platform->node().position() - centre;
            if (!zd::VecEqual(platform->node().forward(), after) || std::abs(zd::Dot(offset, after)) > 40.0f)
                continue;
            ++alongTheBranch;
            EXPECT_NEAR(zd::Dot(offset, across), 0.0f, 0.2f) << platform->node().name;
        }
        EXPECT_GE(alongTheBranch, 2);
        EXPECT_TRUE(zd::VecEqual(track.GetMoveDirection(), after)) << "one turn, not two";
        EXPECT_GT(zd::Dot(player.node().forward(), after), 0.99f) << "the node has turned too";
        EXPECT_TRUE(r.gm().IsGameActive());
        EXPECT_TRUE(player.canUpdatePosition) << "the target still follows the lanes";
        Tap(r, KeyCode::D);
        EXPECT_EQ(player.GetCurrentSlotPosition(), SlotPosition::Right);
        EXPECT_NEAR(zd::Dot(player.targetPosition - centre, across), track.slotDistance, 1e-3f);
    }
}

// A jump platform's gap: without a jump the player falls into it and the
// run ends; a jump started short of it clears it.
TEST(RunnerDriver, AGapIsJumpedOrFallenInto) {
    for (const bool jump : {false, true}) {
        SCOPED_TRACE(jump ? "jumping" : "running on");
        RunnerSceneFile r;
        r.engine->random().Seed(4);  // a jump platform early on
        ASSERT_TRUE(r.Load()) << r.LogText();
        RunnerDriver& driver = *RunnerDriver::instance;
        r.gm().StartGame(false);
        PlayerController& player = ThePlayer(r);
        const int ground = zd::LayerMask::GetMask(*r.engine, {"Platform", "PlatformJump"});
        auto groundAhead = [&](float ahead) {
            const glm::vec3 at = player.node().position() + player.node().forward() * ahead;
            return r.engine->Get<zd::PhysicsWorld>().Raycast(at + glm::vec3(0.0f, 1.0f, 0.0f),
                                                             {0.0f, -1.0f, 0.0f}, 3.0f, ground);
        };
        int frames = 0;
        while (groundAhead(2.0f) && frames++ < 20000) r.engine->Tick();
        ASSERT_LT(frames, 20000) << "no gap";
        if (jump) {
            EXPECT_TRUE(driver.Jump());
        }
        for (int i = 0; i < 240 && r.gm().IsGameActive(); ++i) r.engine->Tick();
        EXPECT_EQ(r.gm().IsGameActive(), jump);
        if (jump) {
            EXPECT_TRUE(player.onGround) << "landed beyond the gap";
        } else {
            EXPECT_LT(player.node().position().y, -0.5f) << "fell in";
        }
    }
}

// The headless run: the self-player runs on, collects coins (and, once they
// are bought, power-ups), and the run ends by a death or at the time limit.
TEST(RunnerDriver, TheHeadlessRunPlaysItself) {
    RunnerSceneFile r;
    for (int p = 0; p < 4; ++p) r.engine->settings().SetInt(Corvane::Game::DataManager::PowerUpKey(p), 1);
    ASSERT_TRUE(r.Load()) << r.LogText();  // the project and the types; the run loads the scene anew
    Corvane::Runner::HeadlessRunOptions options;
    options.timeLimit = 90.0;
    const Corvane::Runner::HeadlessRunResult result = Corvane::Runner::RunHeadlessRunner(*r.engine, options);
    ASSERT_TRUE(result.loaded) << r.LogText();
    EXPECT_GT(result.gameSeconds, 20.0) << "the run lasts";
    EXPECT_LE(result.gameSeconds, 90.0 + 1e-3);
    EXPECT_TRUE(result.died || result.frames >= 90 * 60) << "ends by a death or at the limit";
    EXPECT_GT(result.distance, 12.0f * static_cast<float>(result.gameSeconds) * 0.95f)
        << "at least the start speed";
    EXPECT_GT(result.coins, 10);
    EXPECT_GE(result.powerUpsUsed, 1);
    EXPECT_GE(result.score, static_cast<int>(result.distance) - 1);

    std::ostringstream out;
    Corvane::Runner::PrintHeadlessRunResult(out, result);
    EXPECT_NE(out.str().find("coins " + std::to_string(result.coins)), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("frames " + std::to_string(result.frames)), std::string::npos) << out.str();
}

}  // namespace
}  // namespace runner_test
