#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "player/ChaseController.h"
#include "player/PlayerController.h"

namespace Corvane::Player::test {
namespace {

// With the scene's chaser: spawned 30 behind, in view 3 behind the player,
// hidden 12 behind, 0.5 units a frame, a 3 s preview, 2 s in view after
// Approach. The player stands at the origin facing +z.
float BehindThePlayer(PlayerScene& s) {
    return -s.chaser().node().position().z;
}

// In view for the preview, then back to the hidden offset at the most a
// frame allows.
TEST(ChaseController, PreviewThenHidden) {
    PlayerScene s;
    s.Load();
    EXPECT_EQ(s.chaser().node().position(), glm::vec3(0.0f, 0.0f, -30.0f));
    s.gm->StartGame(false);
    EXPECT_TRUE(s.chaser().thisAnimation->IsPlaying("Run"));
    s.Frames(10);
    EXPECT_NEAR(BehindThePlayer(s), 25.0f, 1e-4f) << "straight in, 0.5 a frame";
    s.Frames(165);  // 2.9 s into the run
    EXPECT_NEAR(BehindThePlayer(s), 3.0f, 1e-3f);
    s.Frames(8);  // the preview is over
    const float leaving = BehindThePlayer(s);
    EXPECT_GT(leaving, 3.2f);
    s.Frames(1);
    EXPECT_NEAR(BehindThePlayer(s) - leaving, 0.5f, 1e-4f);
    s.Frames(30);
    EXPECT_NEAR(BehindThePlayer(s), 12.0f, 1e-4f);
}

// A pause holds the chaser and its animation, and moves the preview on by
// its length. A restart that starts the run again does not make a pause
// count twice.
TEST(ChaseController, PauseExtendsThePreview) {
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "first run");
        PlayerScene s;
        s.Start();
        if (restarted) s.gm->RestartGame(false);
        s.Frames(90);  // 1.5 s
        s.gm->PauseGame(true);
        const glm::vec3 at = s.chaser().node().position();
        EXPECT_FALSE(s.chaser().thisAnimation->enabled());
        s.Frames(600);
        EXPECT_EQ(s.chaser().node().position(), at);
        s.gm->PauseGame(false);
        EXPECT_TRUE(s.chaser().thisAnimation->enabled());
        s.Frames(84);  // 2.9 s of the run
        EXPECT_NEAR(BehindThePlayer(s), 3.0f, 1e-3f);
        s.Frames(12);  // 3.1 s: the preview is over, ten seconds later than without the pause
        EXPECT_GT(BehindThePlayer(s), 3.2f);
    }
}

// On a slope the chaser keeps out of view, even in the preview.
TEST(ChaseController, HiddenOnASlope) {
    PlayerScene s;
    s.Start();
    s.player().platformObject = s.Platform({0.0f, 0.0f, 0.0f}, 0.0f, [](InfiniteObjects::PlatformObject& p) {
        p.slope = InfiniteObjects::PlatformSlope::Up;
    });
    s.Frames(60);
    EXPECT_NEAR(BehindThePlayer(s), 12.0f, 1e-4f);
}

// Approach brings the chaser into view for visibleDuration, or for good
// when the player's maxCollisions is not 0. Once the run is over and the
// chaser has caught up, it stops following.
TEST(ChaseController, ApproachAndMaxCollisions) {
    for (int maxCollisions : {0, 1}) {
        SCOPED_TRACE(maxCollisions);
        PlayerScene s;
        s.runnerSettings().maxCollisions = maxCollisions;
        s.Start();
        s.Frames(240);  // past the preview, hidden
        ASSERT_NEAR(BehindThePlayer(s), 12.0f, 1e-4f);
        s.chaser().Approach();
        EXPECT_TRUE(s.chaser().IsVisible());
        s.Frames(110);
        EXPECT_NEAR(BehindThePlayer(s), 3.0f, 1e-3f);
        s.Frames(30);  // 2.3 s after the approach
        EXPECT_FALSE(s.chaser().IsVisible());
        EXPECT_NEAR(BehindThePlayer(s), maxCollisions ? 3.0f : 12.0f, 1e-3f);
    }
    PlayerScene s;
    s.runnerSettings().maxCollisions = 1;
    s.Start();
    s.chaser().Approach();
    s.Frames(180);
    s.gm->GameOver(Game::GameOverType::Pit, false);
    s.Frames(1);
    EXPECT_FALSE(s.chaser().gameActive);
    s.player().node().SetPosition({0.0f, 0.0f, 50.0f});
    s.Frames(5);
    EXPECT_NEAR(BehindThePlayer(s), 3.0f, 1e-3f) << "no longer following";
}

// While the player is in the air the chaser keeps to the ground below it;
// it turns after the player's heading at most rotateSpeed a frame.
TEST(ChaseController, GroundAndHeading) {
    PlayerScene s;
    s.Start();
    s.Platform({0.0f, -1.0f, -10.0f}, 0.0f);
    s.Frames(120);
    s.player().onGround = false;
    s.Frames(1);
    EXPECT_NEAR(s.chaser().node().position().y, -1.0f, 1e-4f);
    s.player().onGround = true;
    s.player().node().SetRotation(zd::Euler(0.0f, 90.0f, 0.0f));
    s.Frames(1);
    EXPECT_NEAR(zd::EulerAngles(s.chaser().node().rotation()).y, 5.0f, 1e-3f);
    s.Frames(20);
    EXPECT_NEAR(zd::EulerAngles(s.chaser().node().rotation()).y, 90.0f, 1e-3f);
}

// The end of a run at an obstacle sets the chaser attacking; any other end
// stops its animation. Reset from a revive keeps its place; a full reset
// puts it back at its spawn pose, idle.
TEST(ChaseController, GameOverAndReset) {
    PlayerScene s;
    s.Start();
    ChaseController& c = s.chaser();
    c.GameOver(Game::GameOverType::Wall);
    EXPECT_FALSE(c.thisAnimation->isPlaying());
    EXPECT_FALSE(c.attackParticles->isPlaying());
    c.GameOver(Game::GameOverType::JumpObstacle);
    EXPECT_TRUE(c.thisAnimation->IsPlaying("Attack"));
    EXPECT_TRUE(c.attackParticles->isPlaying());

    s.Frames(20);
    const glm::vec3 at = c.node().position();
    c.Reset(true);
    EXPECT_EQ(c.node().position(), at);
    EXPECT_FALSE(c.attackParticles->isPlaying());
    EXPECT_TRUE(c.thisAnimation->IsPlaying("Idle"));
    EXPECT_FALSE(c.gameActive);
    c.Reset(false);
    EXPECT_EQ(c.node().position(), glm::vec3(0.0f, 0.0f, -30.0f));
    c.TransitionHeight(2.0f);
    EXPECT_FLOAT_EQ(c.node().position().y, -2.0f);
}

}  // namespace
}  // namespace Corvane::Player::test
