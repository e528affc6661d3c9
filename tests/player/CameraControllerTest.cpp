#include <gtest/gtest.h>

#include <cmath>

#include "PlayerScene.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"

namespace Corvane::Player::test {
namespace {

// With the scene's camera: it starts at (0, 10, -20) looking down 30
// degrees; in a run it sits at (0, 3, -6) from the player looking down 10
// degrees, moving 0.5 units and turning 5 degrees a frame at most in the
// transition; a shake lasts 1 s from 4 degrees. The player stands at the
// origin facing +z.
const glm::vec3 kInGame{0.0f, 3.0f, -6.0f};

// A run started by the run controller sets the camera moving from where it
// is at fixed steps; once there it follows with smoothing. Started from a
// restart it is placed there at once.
TEST(CameraController, TransitionIntoTheRun) {
    PlayerScene s;
    s.Load();
    CameraController& c = *s.camera;
    const glm::vec3 start = c.node().position();
    s.Frames(5);
    EXPECT_EQ(c.node().position(), start) << "idle before the run";
    EXPECT_FALSE(c.IsInGameTransform());

    s.gm->StartGame(false);
    EXPECT_TRUE(c.transitioning);
    EXPECT_TRUE(c.IsInGameTransform());
    const float before = zd::Distance(start, kInGame);
    s.Frames(1);
    EXPECT_NEAR(zd::Distance(c.node().position(), kInGame), before - 0.5f, 1e-4f);
    EXPECT_NEAR(zd::Angle(c.node().rotation(), zd::Euler(10.0f, 0.0f, 0.0f)), 15.0f, 1e-3f);
    s.Frames(40);
    EXPECT_FALSE(c.transitioning);
    EXPECT_LT(zd::Distance(c.node().position(), kInGame), 0.1f);
    EXPECT_LT(zd::Angle(c.node().rotation(), zd::Euler(10.0f, 0.0f, 0.0f)), 0.01f);

    c.inGameRotation = {-10.0f, 0.0f, 0.0f};  // read back from a rotation as 350
    c.StartGame(false);
    EXPECT_TRUE(c.IsInGameTransform());
    c.inGameRotation = {10.0f, 0.0f, 0.0f};

    c.ResetValues();
    EXPECT_EQ(c.node().position(), start);
    c.StartGame(true);
    EXPECT_FALSE(c.transitioning);
    EXPECT_TRUE(zd::VecEqual(c.node().position(), kInGame));
    EXPECT_LT(zd::Angle(c.node().rotation(), zd::Euler(10.0f, 0.0f, 0.0f)), 0.01f);
}

// The camera turns with the player: behind it and after its heading, at
// most 5 degrees a frame.
TEST(CameraController, FollowsATurn) {
    PlayerScene s;
    s.Load();
    s.camera->StartGame(true);
    s.player().node().SetRotation(zd::Euler(0.0f, 90.0f, 0.0f));
    s.Frames(1);
    EXPECT_NEAR(zd::Angle(s.camera->node().rotation(), zd::Euler(10.0f, 0.0f, 0.0f)), 5.0f, 1e-3f);
    s.Frames(300);
    EXPECT_LT(zd::Angle(s.camera->node().rotation(), zd::Euler(10.0f, 90.0f, 0.0f)), 0.01f);
    EXPECT_LT(zd::Distance(s.camera->node().position(), {-6.0f, 3.0f, 0.0f}), 1e-3f);
}

// A shake turns the camera off its pose by at most the shake's amplitude on
// each axis, fading over its length; a second shake during one neither
// restarts nor extends it; with no length or no amplitude there is none.
TEST(CameraController, Shake) {
    struct Case {
        float duration, intensity;
        bool shakes;
    };
    for (const Case& c : {Case{1.0f, 4.0f, true}, Case{0.0f, 4.0f, false}, Case{1.0f, 0.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.duration) + " s, " + std::to_string(c.intensity) + " degrees");
        PlayerScene s;
        s.Load();
        CameraController& cam = *s.camera;
        cam.shakeDuration = c.duration;
        cam.shakeIntensity = c.intensity;
        cam.StartGame(true);
        cam.Shake();
        EXPECT_EQ(cam.isShaking, c.shakes);
        if (!c.shakes) continue;
        const float started = cam.shakeStartTime;
        float largest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            s.Frames(1);
            const glm::vec3 off = zd::EulerAngles(cam.node().rotation()) - glm::vec3(10.0f, 0.0f, 0.0f);
            for (float a : {off.x, off.y, off.z}) {
                const float wrapped = std::remainder(a, 360.0f);
                EXPECT_LE(std::abs(wrapped), 4.0f + 1e-3f);
                largest = std::max(largest, std::abs(wrapped));
            }
            if (frame == 15) cam.Shake();
        }
        EXPECT_GT(largest, 1.0f) << "it does shake";
        EXPECT_FLOAT_EQ(cam.shakeStartTime, started);
        EXPECT_LT(cam.currentShakeIntensity, 2.1f);
        s.Frames(34);
        EXPECT_FALSE(cam.isShaking);
        EXPECT_LT(zd::Angle(cam.node().rotation(), zd::Euler(10.0f, 0.0f, 0.0f)), 0.01f);
    }
}

// A five-second pause during a one-second shake does not end it early (also
// in a restarted run, which starts the camera again), and the camera holds
// still while paused. The end of the run stops the following, but a shake
// under way still completes.
TEST(CameraController, PauseAndGameOverDuringAShake) {
    PlayerScene s;
    s.Start();
    s.gm->RestartGame(false);
    CameraController& cam = *s.camera;
    s.Frames(60);
    cam.Shake();
    s.Frames(30);
    s.gm->PauseGame(true);
    const glm::quat held = cam.node().rotation();
    s.Frames(300);
    EXPECT_EQ(cam.node().rotation(), held);
    s.gm->PauseGame(false);
    s.Frames(20);
    EXPECT_TRUE(cam.isShaking);
    cam.GameOver(Game::GameOverType::Pit);
    EXPECT_FALSE(cam.gameActive);
    s.Frames(5);
    EXPECT_TRUE(cam.isShaking);
    s.Frames(20);
    EXPECT_FALSE(cam.isShaking);
    const glm::vec3 at = cam.node().position();
    s.player().node().SetPosition({0.0f, 0.0f, 30.0f});
    s.Frames(5);
    EXPECT_EQ(cam.node().position(), at) << "no longer following";
}

// The vertical offset never goes below 0; with steadyHeight the camera holds
// its height while the player is in the air, lowered by the offset, which
// the ground then clears.
TEST(CameraController, SteadyHeight) {
    PlayerScene s;
    s.Load();
    CameraController& cam = *s.camera;
    cam.verticalOffset = 2.0f;
    cam.AdjustVerticalOffset(-10.0f);
    EXPECT_FLOAT_EQ(cam.verticalOffset, 0.0f);

    cam.steadyHeight = true;
    cam.StartGame(true);
    PlayerController& p = s.player();
    p.onGround = false;
    cam.AdjustVerticalOffset(1.5f);
    s.Frames(1);
    EXPECT_FLOAT_EQ(cam.node().position().y, 1.5f);
    p.onGround = true;
    s.Frames(1);
    EXPECT_FLOAT_EQ(cam.verticalOffset, 0.0f);
}

}  // namespace
}  // namespace Corvane::Player::test
