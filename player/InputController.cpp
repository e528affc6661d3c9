#include "player/InputController.h"

#include "player/PlayerController.h"

ZD_DEFINE_COMPONENT(InputController)

zd::Ref<InputController> InputController::instance;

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
    playerController = Corvane::Player::PlayerController::instance;
    touchStartPosition = glm::vec2(0.0f);
    SetEnabled(true);
    acceptInput = true;
}

void InputController::GameOver() {
    SetEnabled(false);
}
