#include <gtest/gtest.h>

#include <string>

#include "PlayerScene.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "player/PlayerController.h"

namespace Corvane::Player::test {
namespace {

using InfiniteObjects::PlatformObject;

float YawOf(const glm::quat& q) {
    return zd::EulerAngles(q).y;
}

// A run along +z, the player 4 units into a platform at the origin that
// turns right (onto a track 10 units to the side), in the right lane.
struct TurnFixture {
    PlayerScene s;
    PlatformObject* platform = nullptr;

    explicit TurnFixture(bool rightTurn = true, bool leftTurn = false) {
        s.runnerTemplate->root().SetPosition({0.0f, 0.0f, 4.0f});
        s.Start();
        platform = s.Platform({0.0f, 0.0f, 0.0f}, 0.0f, [&](PlatformObject& p) {
            p.rightTurn = rightTurn;
            p.leftTurn = leftTurn;
            p.straight = !rightTurn && !leftTurn;
        });
        s.track->rightBranchHeading = rightTurn ? 90.0f : -1.0f;
        s.track->leftBranchHeading = leftTurn ? 270.0f : -1.0f;
        s.track->branchOffset = {0.0f, 0.0f, 10.0f};
        player().ChangeSlots(SlotPosition::Right);
    }
    PlayerController& player() const { return s.player(); }
};

// Taken: the heading and the track follow the branch, and the target moves
// onto the new axis (its lanes to the right of the new heading) at the
// player's place along it; lanes keep working on the new axis.
TEST(PlayerTurn, TakenOntoTheBranch) {
    TurnFixture f;
    PlayerController& p = f.player();
    EXPECT_TRUE(p.Turn(true, false));
    EXPECT_TRUE(p.canUpdatePosition);
    EXPECT_EQ(p.platformObject.get(), f.platform);
    EXPECT_NEAR(YawOf(p.targetRotation), 90.0f, 1e-3f);
    EXPECT_TRUE(zd::VecEqual(f.s.track->moveDirection, {1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(p.turnOffset, glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(p.prevTurnOffset, glm::vec3(0.0f));
    EXPECT_NEAR(p.targetPosition.x, 0.0f, 1e-4f);  // where the player is along the new heading
    EXPECT_NEAR(p.targetPosition.z, 8.0f, 1e-4f);  // right lane: 2 to the right of +x is -z
    p.ChangeSlots(SlotPosition::Left);
    EXPECT_NEAR(p.targetPosition.z, 12.0f, 1e-4f);
    EXPECT_NEAR(p.targetPosition.x, 0.0f, 1e-4f);
}

// Refused by the track (no branch that way): the turn still reports true,
// the track runs off the new way, and the target freezes: lane changes
// update the lane and offset but not the target until the next reset.
TEST(PlayerTurn, RefusedByTheTrackFreezesTheTarget) {
    TurnFixture f(false, true);  // only a left branch
    PlayerController& p = f.player();
    f.platform->rightTurn = true;  // the platform claims both; the track has only the left one
    const glm::vec3 before = p.targetPosition;
    EXPECT_TRUE(p.Turn(true, false));
    EXPECT_FALSE(p.canUpdatePosition);
    EXPECT_TRUE(zd::VecEqual(f.s.track->moveDirection, {1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(p.turnOffset, glm::vec3(0.0f));
    p.ChangeSlots(SlotPosition::Center);
    EXPECT_EQ(p.GetCurrentSlotPosition(), SlotPosition::Center);
    EXPECT_FLOAT_EQ(p.targetHorizontalPosition, 0.0f);
    EXPECT_EQ(p.targetPosition, before);
    p.ResetValues(false);
    EXPECT_TRUE(p.canUpdatePosition);
    p.ChangeSlots(SlotPosition::Left);
    EXPECT_FLOAT_EQ(p.targetPosition.x, -2.0f);
}

// Restricted turns away from a turn platform: the player's request is only
// kept; a trigger's turn uses the kept request instead of its own side,
// unless autoTurn, Invincibility or SpeedIncrease lets it choose. The side
// shows in the direction the track is sent (the platform's right is +x).
TEST(PlayerTurn, RestrictedAwayFromATurnPlatform) {
    struct Case {
        const char* name;
        bool request;  // the player's earlier request, if any
        bool requestRight;
        bool autoTurn;
        Game::PowerUpTypes powerUp;
        bool triggerRight;
        float sideX;  // of the direction sent to the track
    };
    using P = Game::PowerUpTypes;
    const Case cases[] = {
        {"no request yet: left", false, false, false, P::None, true, -1.0f},
        {"the request wins", true, true, false, P::None, false, 1.0f},
        {"a double-coin run does not change that", true, true, false, P::DoubleCoin, false, 1.0f},
        {"autoTurn keeps the trigger's side", true, true, true, P::None, false, -1.0f},
        {"so does Invincibility", true, false, false, P::Invincibility, true, 1.0f},
        {"and SpeedIncrease", true, false, false, P::SpeedIncrease, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnFixture f(false, false);  // a straight platform
        PlayerController& p = f.player();
        p.autoTurn = c.autoTurn;
        if (c.powerUp != P::None) f.s.gm->ActivatePowerUp(c.powerUp, true);
        if (c.request) {
            EXPECT_FALSE(p.Turn(c.requestRight, true));
            EXPECT_EQ(p.turnRightRequest, c.requestRight);
            EXPECT_TRUE(zd::VecEqual(f.s.track->moveDirection, {0.0f, 0.0f, 1.0f})) << "only kept";
        }
        EXPECT_TRUE(p.Turn(c.triggerRight, false));
        EXPECT_NEAR(f.s.track->moveDirection.x, c.sideX, 1e-5f);
        EXPECT_TRUE(f.s.track->stopObjectSpawns);  // a turn away from a turn platform
        EXPECT_FALSE(p.canUpdatePosition);
    }
}

// Above a branch with turns restricted to the trigger, the request decides
// the branch; without that restriction the player's request turns at once.
TEST(PlayerTurn, RestrictedToTheTriggerAboveABranch) {
    {
        SCOPED_TRACE("restricted to the trigger");
        TurnFixture f(true, true);
        PlayerController& p = f.player();
        p.restrictTurnsToTurnTrigger = true;
        EXPECT_FALSE(p.Turn(true, true));
        EXPECT_TRUE(p.Turn(false, false));  // the trigger drew left
        EXPECT_NEAR(YawOf(p.targetRotation), 90.0f, 1e-3f);
        EXPECT_TRUE(p.canUpdatePosition);
    }
    {
        SCOPED_TRACE("free above the turn platform");
        TurnFixture f(true, true);
        PlayerController& p = f.player();
        EXPECT_TRUE(p.Turn(false, true));
        EXPECT_NEAR(YawOf(p.targetRotation), 270.0f, 1e-3f);
        EXPECT_TRUE(p.canUpdatePosition);
    }
}

// No platform under the player: nothing to turn along.
TEST(PlayerTurn, NoPlatformBelow) {
    TurnFixture f;
    PlayerController& p = f.player();
    p.node().SetPosition({0.0f, 0.0f, 100.0f});
    const glm::vec3 target = p.targetPosition;
    EXPECT_FALSE(p.Turn(true, false));
    EXPECT_EQ(p.platformObject.get(), nullptr);
    EXPECT_EQ(p.targetPosition, target);
    EXPECT_TRUE(zd::VecEqual(f.s.track->moveDirection, {0.0f, 0.0f, 1.0f}));
}

// Points along a chain of quadratic segments over control points P0..P4
// (three segments, ending at 2, 4 and 6 units), on a platform 10 units to
// the right: the curve starts at P0, passes the midpoints of the inner
// pairs and ends at P4; the segment advances at most one per call, and only
// when asked to keep it.
TEST(PlayerCurve, PointsAlongTheCurve) {
    struct Case {
        int index;
        float distance;
        bool update;
        int indexAfter;
        glm::vec3 point;
    };
    const Case cases[] = {
        {0, 0.0f, true, 0, {10.0f, 0.0f, 0.0f}},    // the first control point
        {0, 1.0f, true, 0, {10.25f, 0.0f, 3.25f}},  // half-way along the first segment
        {0, 5.0f, true, 1, {13.0f, 0.0f, 6.0f}},    // one segment on only: its end
        {0, 100.0f, true, 1, {13.0f, 0.0f, 6.0f}},  // however far the distance jumps
        {1, 5.0f, false, 1, {14.25f, 0.0f, 6.0f}},  // computed on the next, not kept
        {2, 100.0f, true, 2, {16.0f, 0.0f, 6.0f}},  // past the end: the last control point
    };
    PlayerScene s;
    s.Start();
    PlatformObject* curve = s.Platform({10.0f, 0.0f, 0.0f}, 0.0f, [](PlatformObject& p) {
        p.controlPoints = {{0, 0, 0}, {0, 0, 4}, {2, 0, 6}, {4, 0, 6}, {6, 0, 6}};
        p.curveIndexDistanceMap = {2.0f, 4.0f, 6.0f};
        p.curveLength = 6.0f;
    });
    PlayerController& p = s.player();
    p.platformObject = curve;
    for (const Case& c : cases) {
        p.curveDistanceMapIndex = c.index;
        const glm::vec3 at = p.GetCurvePoint(c.distance, c.update);
        EXPECT_NEAR(at.x, c.point.x, 1e-4f) << c.index << " " << c.distance;
        EXPECT_NEAR(at.z, c.point.z, 1e-4f) << c.index << " " << c.distance;
        EXPECT_EQ(p.curveDistanceMapIndex, c.indexAfter) << c.index << " " << c.distance;
    }
    // Designer data with too few points for a segment gives a point, not a fault.
    curve->controlPoints.resize(2);
    EXPECT_NO_FATAL_FAILURE(p.GetCurvePoint(1.0f, true));
}

// A turn onto a curved turn platform leaves the heading and the track's
// direction to the curve: the target follows the curve from its start.
// Leaving the curve (once a driver has moved its progress on) re-bases the
// heading, the track's direction and the axis on the straight platform.
TEST(PlayerCurve, EnteringAndLeavingACurve) {
    TurnFixture f;
    f.platform->controlPoints = {{0, 0, -2}, {0, 0, 2}, {4, 0, 2}};
    f.platform->curveIndexDistanceMap = {6.0f};
    f.platform->curveLength = 6.0f;
    PlayerController& p = f.player();
    EXPECT_TRUE(p.Turn(true, false));
    EXPECT_TRUE(p.followCurve);
    EXPECT_FLOAT_EQ(p.curveTime, 0.0f);
    EXPECT_TRUE(zd::VecEqual(f.s.track->moveDirection, {0.0f, 0.0f, 1.0f})) << "left to the curve";
    EXPECT_NEAR(YawOf(p.targetRotation), 0.0f, 1e-3f);
    p.ChangeSlots(SlotPosition::Center);
    EXPECT_NEAR(p.targetPosition.x, 0.0f, 1e-4f);  // the curve's start
    EXPECT_NEAR(p.targetPosition.z, -2.0f, 1e-4f);

    // Round the curve, onto a straight platform running along +x.
    p.curveTime = 0.5f;
    f.s.track->turnOffset = {0.0f, 0.0f, 12.0f};
    p.platformObject = f.s.Platform({20.0f, 0.0f, 12.0f}, 90.0f);
    p.node().SetPosition({20.0f, 0.0f, 12.0f});
    p.CheckForCurvedPlatform();
    EXPECT_FLOAT_EQ(p.curveTime, -1.0f);
    EXPECT_FALSE(p.followCurve);
    EXPECT_EQ(p.prevTurnOffset, glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(p.turnOffset, glm::vec3(0.0f, 0.0f, 12.0f));
    EXPECT_NEAR(YawOf(p.targetRotation), 90.0f, 1e-3f);
    EXPECT_TRUE(zd::VecEqual(f.s.track->moveDirection, {1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(p.targetPosition.x, 20.0f, 1e-4f);  // where the player is along the new heading
    EXPECT_NEAR(p.targetPosition.z, 12.0f, 1e-4f);  // on the new axis, centre lane
}

// The revive turns the player along the track. After a refused turn the
// axis from before it comes back; after a taken turn the player keeps the
// axis it turned onto (and stands on it).
TEST(PlayerTurn, ForwardVectorAfterARevive) {
    {
        SCOPED_TRACE("after a refused turn");
        TurnFixture f(false, true);
        PlayerController& p = f.player();
        p.turnOffset = {0.0f, 0.0f, 3.0f};  // the axis the run was on
        f.platform->rightTurn = true;
        p.Turn(true, false);
        ASSERT_FALSE(p.canUpdatePosition);
        p.ResetValues(true);
        p.UpdateForwardVector({0.0f, 0.0f, 1.0f});
        EXPECT_EQ(p.turnOffset, glm::vec3(0.0f, 0.0f, 3.0f));
        EXPECT_TRUE(zd::VecEqual(p.node().forward(), {0.0f, 0.0f, 1.0f}));
        EXPECT_NEAR(p.node().position().x, p.targetPosition.x, 1e-5f);
        EXPECT_NEAR(p.node().position().z, p.targetPosition.z, 1e-5f);
        EXPECT_FLOAT_EQ(p.node().position().y, 0.0f);
    }
    {
        SCOPED_TRACE("after a taken turn");
        TurnFixture f;
        PlayerController& p = f.player();
        p.Turn(true, false);
        p.ResetValues(true);
        p.UpdateForwardVector(f.s.track->moveDirection);
        EXPECT_EQ(p.turnOffset, glm::vec3(0.0f, 0.0f, 10.0f));
        EXPECT_TRUE(zd::VecEqual(p.node().forward(), {1.0f, 0.0f, 0.0f}));
        EXPECT_NEAR(p.node().position().z, 8.0f, 1e-4f);  // the right lane of the new axis
    }
}

}  // namespace
}  // namespace Corvane::Player::test
