#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "platform/core/KeyTilt.h"
#include "player/InputController.h"
#include "player/PlayerController.h"

namespace Corvane::Player::test {
namespace {

// Lanes from the tilt with the default thresholds (0.25 out of the centre,
// back to it 0.1 inside that): a tilt held near a threshold does not flick.
TEST(InputTilt, LanesWithHysteresis) {
    struct Case {
        SlotPosition from;
        float tilt;
        SlotPosition to;
    };
    const Case cases[] = {
        {SlotPosition::Center, 0.2f, SlotPosition::Center},
        {SlotPosition::Center, 0.3f, SlotPosition::Right},
        {SlotPosition::Center, -0.3f, SlotPosition::Left},
        {SlotPosition::Right, 0.2f, SlotPosition::Right},
        {SlotPosition::Right, 0.1f, SlotPosition::Center},
        {SlotPosition::Right, -0.9f, SlotPosition::Center},
        {SlotPosition::Left, -0.2f, SlotPosition::Left},
        {SlotPosition::Left, -0.1f, SlotPosition::Center},
    };
    PlayerScene s;
    s.Start();
    s.input->freeHorizontalMovement = false;
    PlayerController& p = s.player();
    for (const Case& c : cases) {
        p.ChangeSlots(c.from);
        s.input->CheckHorizontalPosition(c.tilt);
        EXPECT_EQ(p.GetCurrentSlotPosition(), c.to) << static_cast<int>(c.from) << " tilt " << c.tilt;
        EXPECT_FLOAT_EQ(p.targetPosition.x, static_cast<float>(c.to) * 2.0f);
    }
}

// Free movement: the tilt moves the player sideways by its value, within
// the outer lanes, and leaves the lane as it is.
TEST(InputTilt, FreeMovement) {
    PlayerScene s;
    s.Start();
    PlayerController& p = s.player();
    s.input->CheckHorizontalPosition(0.5f);
    s.input->CheckHorizontalPosition(0.75f);
    EXPECT_FLOAT_EQ(p.targetHorizontalPosition, 1.25f);
    for (int i = 0; i < 10; ++i) s.input->CheckHorizontalPosition(0.5f);
    EXPECT_FLOAT_EQ(p.targetHorizontalPosition, 2.0f);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Center);
}

// The desktop's keys reach the input as the device's sideways acceleration,
// the tilt the drive mode steers by: holding Right for a moment moves the
// player a lane right, letting go brings it back. No tilt is taken before a
// run, while paused or after the run.
TEST(InputTilt, DesktopKeysAsDeviceAcceleration) {
    PlayerScene s;
    s.Load();
    s.input->freeHorizontalMovement = false;
    zd::KeyTilt keys;
    auto frame = [&](bool left, bool right) {
        keys.Step(left, right, 1.0f / 60.0f);
        s.engine->input().SetAcceleration(keys.acceleration());
        s.engine->Tick();
        s.input->CheckHorizontalPosition(s.engine->input().acceleration().x);
    };
    PlayerController& p = s.player();
    for (int i = 0; i < 12; ++i) frame(false, true);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Center) << "before the run";

    s.gm->StartGame(false);
    for (int i = 0; i < 12; ++i) frame(false, true);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Right);
    for (int i = 0; i < 12; ++i) frame(false, false);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Center);

    s.gm->PauseGame(true);
    for (int i = 0; i < 12; ++i) frame(true, false);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Center) << "while paused";
    s.gm->PauseGame(false);
    frame(true, false);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Left);
}

}  // namespace
}  // namespace Corvane::Player::test
