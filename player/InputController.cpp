/*
 * Maps a sideways tilt to calls on the player: a free move, or a change of at most one lane per
 * call. StartGame must come first, because it fetches the player and enables the component;
 * GameOver disables it, after which tilt is ignored even though the player reference remains.
 */
#include "player/InputController.h"

#include "player/PlayerController.h"

ZD_DEFINE_COMPONENT(InputController)

zd::Ref<InputController> InputController::instance;

using Corvane::Player::PlayerController;
using Corvane::Player::SlotPosition;

void InputController::Visit(zd::Fields& f) {
    f.Field("freeHorizontalMovement", freeHorizontalMovement);
    f.Field("swipeToMoveHorizontally", swipeToMoveHorizontally);
    f.Field("swipeDistance", swipeDistance);
    f.Field("swipeSensitivty", swipeSensitivty);
    f.Field("accelerometerRightSlotValue", accelerometerRightSlotValue);
    f.Field("accelerometerSensitivity", accelerometerSensitivity);
}

void InputController::OnCreate() {
    instance = this;
}

void InputController::StartGame() {
    playerController = PlayerController::instance;
    touchStartPosition = glm::vec2(0.0f);
    SetEnabled(true);
    acceptInput = true;
}

void InputController::GameOver() {
    SetEnabled(false);
}

void InputController::CheckHorizontalPosition(float tiltValue) {
    // Off while paused and after the run: as a per-frame reader that is
    // switched off would, it takes no tilt then.
    if (!enabled()) return;
    PlayerController* player = playerController.get();
    if (!player) return;  // no run has started
    // Free movement hands the tilt on unscaled; the lane thresholds play no part.
    if (freeHorizontalMovement) {
        player->MoveHorizontally(tiltValue);
        return;
    }
    // With the defaults 0.25 and 0.1, the centre is left beyond -0.25 or 0.25, exactly 0.25 not
    // being enough. The left lane is left above -0.15 and the right lane below 0.15. A swing from
    // far left to far right passes through the centre and needs two calls.
    const float threshold = accelerometerRightSlotValue;
    const float back = accelerometerSensitivity;
    switch (player->GetCurrentSlotPosition()) {
        case SlotPosition::Center:
            if (tiltValue < -threshold) {
                player->ChangeSlots(SlotPosition::Left);
            } else if (tiltValue > threshold) {
                player->ChangeSlots(SlotPosition::Right);
            }
            break;
        case SlotPosition::Left:
            if (tiltValue > back - threshold) player->ChangeSlots(SlotPosition::Center);
            break;
        case SlotPosition::Right:
            if (tiltValue < threshold - back) player->ChangeSlots(SlotPosition::Center);
            break;
    }
}
