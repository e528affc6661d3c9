#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerScene.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace Corvane::Player::test {
namespace {

// Lane changes stop at the outer lanes and move the target by the track's
// lane width; in the air the lane stays and a free sideways offset is
// dropped back to the lane's; free movement never leaves the outer lanes.
TEST(PlayerLanes, ChangesAndTheirLimits) {
    struct Case {
        const char* name;
        SlotPosition from;
        float freeOffset;  // MoveHorizontally before the change
        bool onGround;
        std::function<void(PlayerController&)> change;
        SlotPosition lane;
        float offset;
    };
    auto right = [](PlayerController& p) { p.ChangeSlots(true); };
    auto left = [](PlayerController& p) { p.ChangeSlots(false); };
    const Case cases[] = {
        {"centre, one right", SlotPosition::Center, 0.0f, true, right, SlotPosition::Right, 2.5f},
        {"right, one more right", SlotPosition::Right, 0.0f, true, right, SlotPosition::Right, 2.5f},
        {"left, one more left", SlotPosition::Left, 0.0f, true, left, SlotPosition::Left, -2.5f},
        {"right, one left", SlotPosition::Right, 0.0f, true, left, SlotPosition::Center, 0.0f},
        {"centre to left by lane", SlotPosition::Center, 0.0f, true,
         [](PlayerController& p) { p.ChangeSlots(SlotPosition::Left); }, SlotPosition::Left, -2.5f},
        {"in the air", SlotPosition::Center, 1.2f, false, right, SlotPosition::Center, 0.0f},
        {"free movement, far right", SlotPosition::Center, 0.0f, true,
         [](PlayerController& p) { p.MoveHorizontally(100.0f); }, SlotPosition::Center, 2.5f},
        {"free movement, far left", SlotPosition::Right, 0.0f, true,
         [](PlayerController& p) { p.MoveHorizontally(-100.0f); }, SlotPosition::Right, -2.5f},
    };
    PlayerScene s;
    s.runnerTemplate->root().SetPosition({0.0f, 0.0f, 4.0f});
    s.Start();
    s.track->slotDistance = 2.5f;
    PlayerController& p = s.player();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.ResetValues(false);
        p.ChangeSlots(c.from);
        if (c.freeOffset != 0.0f) p.MoveHorizontally(c.freeOffset);
        p.onGround = c.onGround;
        c.change(p);
        EXPECT_EQ(p.GetCurrentSlotPosition(), c.lane);
        EXPECT_FLOAT_EQ(p.targetHorizontalPosition, c.offset);
        // Heading along +z: the offset is the target's x, the start's z stays.
        EXPECT_FLOAT_EQ(p.targetPosition.x, c.offset);
        EXPECT_FLOAT_EQ(p.targetPosition.z, 4.0f);
    }
}

// The target lies on the track's axis (turn and curve offsets over the
// start position, along the heading) plus the sideways offset to the
// heading's right: +x when running along +z, -z when running along +x.
TEST(PlayerLanes, TargetFollowsTheHeadingsRightHandSide) {
    struct Case {
        float yaw;
        glm::vec3 target;
    };
    PlayerScene s;
    s.runnerTemplate->root().SetPosition({3.0f, 0.0f, 4.0f});
    s.Start();
    PlayerController& p = s.player();
    p.turnOffset = {10.0f, 0.0f, 20.0f};
    p.curveOffset = {1.0f, 0.0f, 2.0f};
    p.targetHorizontalPosition = 0.5f;
    for (const Case& c : {Case{0.0f, {11.5f, 0.0f, 26.0f}}, Case{90.0f, {14.0f, 0.0f, 21.5f}},
                          Case{180.0f, {10.5f, 0.0f, 26.0f}}}) {
        p.UpdateTargetPosition(c.yaw);
        EXPECT_NEAR(p.targetPosition.x, c.target.x, 1e-4f) << c.yaw;
        EXPECT_NEAR(p.targetPosition.z, c.target.z, 1e-4f) << c.yaw;
    }
}

// Deprecated jump settings are copied once, with an error each; a body
// that falls or is pushed is made kinematic without gravity. Init records
// the start pose, resets, and leaves the controller off until a run.
TEST(PlayerInit, RepairsSettingsAndLeavesTheControllerOff) {
    struct Case {
        float jumpForce, jumpHeight, jumpDownwardForce, gravity;
        bool useGravity, kinematic;
        float jumpHeightAfter, gravityAfter;
        std::vector<std::string> errors;
    };
    const std::string force = "PlayerController.jumpForce is deprecated. Use jumpHeight instead.";
    const std::string down = "PlayerController.jumpDownwardForce is deprecated. Use gravity instead.";
    const std::string fall = "The rigidbody no longer needs to use gravity. Disabling.";
    const std::string push = "The rigidbody should be kinematic. Enabling.";
    const Case cases[] = {
        {3.0f, 0.0f, 0.0f, -15.0f, false, true, 3.0f, -15.0f, {force}},
        {3.0f, 5.0f, 0.0f, -15.0f, false, true, 5.0f, -15.0f, {}},
        {0.0f, 5.0f, -9.0f, 0.0f, false, true, 5.0f, -9.0f, {down}},
        {0.0f, 5.0f, -9.0f, -15.0f, true, false, 5.0f, -15.0f, {fall, push}},
    };
    for (const Case& c : cases) {
        PlayerScene s;
        PlayerController& settings = s.runnerSettings();
        settings.jumpForce = c.jumpForce;
        settings.jumpHeight = c.jumpHeight;
        settings.jumpDownwardForce = c.jumpDownwardForce;
        settings.gravity = c.gravity;
        auto* body = s.runnerTemplate->root().GetComponent<zd::Rigidbody>();
        body->useGravity = c.useGravity;
        body->isKinematic = c.kinematic;
        s.runnerTemplate->root().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, zd::Euler(0.0f, 30.0f, 0.0f));
        s.Load();
        PlayerController& p = s.player();
        std::vector<std::string> errors;
        for (const auto& e : s.log->Entries())
            if (e.level == zd::LogLevel::Error) errors.push_back(e.text);
        EXPECT_EQ(errors, c.errors) << c.jumpForce << " " << c.jumpDownwardForce;
        EXPECT_FLOAT_EQ(p.jumpHeight, c.jumpHeightAfter);
        EXPECT_FLOAT_EQ(p.gravity, c.gravityAfter);
        EXPECT_FALSE(p.GetComponent<zd::Rigidbody>()->useGravity);
        EXPECT_TRUE(p.GetComponent<zd::Rigidbody>()->isKinematic);
        EXPECT_FALSE(p.enabled());
        EXPECT_EQ(p.startPosition, glm::vec3(1.0f, 2.0f, 3.0f));
        EXPECT_FLOAT_EQ(p.turnTime, -2.0f);
        EXPECT_FLOAT_EQ(p.reviveTime, -1.0f);
    }
}

// A revive reset keeps the lane, the offsets and the place; a full reset
// puts the player back at the start in the centre lane. Both clear the
// action and curve state and unfreeze the target.
TEST(PlayerReset, ReviveKeepsThePlaceAFullResetDoesNot) {
    PlayerScene s;
    s.runnerTemplate->root().SetPosition({0.0f, 0.0f, 4.0f});
    s.Start();
    PlayerController& p = s.player();
    auto disturb = [&] {
        p.ChangeSlots(SlotPosition::Right);
        p.turnOffset = {0.0f, 0.0f, 7.0f};
        p.node().SetPosition({2.0f, 0.5f, 9.0f});
        p.isStumbling = p.isSliding = true;
        p.onGround = false;
        p.canUpdatePosition = false;
        p.curveTime = 0.0f;
        p.followCurve = true;
    };
    disturb();
    p.ResetValues(true);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Right);
    EXPECT_FLOAT_EQ(p.targetHorizontalPosition, 2.0f);
    EXPECT_EQ(p.turnOffset, glm::vec3(0.0f, 0.0f, 7.0f));
    EXPECT_EQ(p.node().position(), glm::vec3(2.0f, 0.5f, 9.0f));
    EXPECT_FALSE(p.isStumbling || p.isSliding);
    EXPECT_TRUE(p.onGround && p.canUpdatePosition);
    EXPECT_FLOAT_EQ(p.curveTime, -1.0f);
    EXPECT_FALSE(p.followCurve);

    disturb();
    p.ResetValues(false);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Center);
    EXPECT_FLOAT_EQ(p.targetHorizontalPosition, 0.0f);
    EXPECT_EQ(p.turnOffset, glm::vec3(0.0f));
    EXPECT_EQ(p.node().position(), glm::vec3(0.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(p.targetPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(p.targetPosition.z, 4.0f);
    EXPECT_TRUE(p.canUpdatePosition);
}

// Before Init nothing is bound: lanes, free movement and a full reset
// change nothing they would need the track or the node's start for.
TEST(PlayerReset, BeforeInitNothingMoves) {
    PlayerScene s;
    s.Load();
    auto* p = s.engine->CreateNode("Bare")->AddComponent<PlayerController>();
    p->node().SetPosition({5.0f, 0.0f, 5.0f});
    p->ChangeSlots(SlotPosition::Right);
    p->MoveHorizontally(1.0f);
    p->ResetValues(false);
    EXPECT_EQ(p->GetCurrentSlotPosition(), SlotPosition::Center);
    EXPECT_FLOAT_EQ(p->targetHorizontalPosition, 0.0f);
    EXPECT_EQ(p->node().position(), glm::vec3(5.0f, 0.0f, 5.0f));
    EXPECT_FALSE(p->Turn(true, false));
}

// The forward speeds are prepared once: their range is known before the
// first run, and a list without stretches gives a standing range, not an
// infinite one.
TEST(PlayerInit, ForwardSpeedRange) {
    PlayerScene s;
    s.runnerSettings().forwardSpeeds.values = {{0, 8.0f, 500, 14.0f, true}, {500, 14.0f, 0, 0.0f, false}};
    s.Load();
    EXPECT_FLOAT_EQ(s.player().minForwardSpeed, 8.0f);
    EXPECT_FLOAT_EQ(s.player().maxForwardSpeed, 14.0f);
    EXPECT_FLOAT_EQ(s.player().forwardSpeedDelta, 6.0f);
    EXPECT_FLOAT_EQ(s.player().forwardSpeeds.GetValue(250.0f), 11.0f);

    PlayerScene empty;
    empty.Load();
    EXPECT_FLOAT_EQ(empty.player().minForwardSpeed, 0.0f);
    EXPECT_FLOAT_EQ(empty.player().forwardSpeedDelta, 0.0f);
}

}  // namespace
}  // namespace Corvane::Player::test
