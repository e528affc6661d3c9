#pragma once
// Turns a tilt value into lane changes or free sideways movement of the
// player. It reads no touches and has no per-frame step: whatever samples
// the device's sideways acceleration (a phone's tilt; on the desktop the
// keys, which the front end turns into the same acceleration) hands it to
// CheckHorizontalPosition. The run controller switches it on with a run and
// off at its end and while paused; switched off it takes no tilt.
//
// Lanes with freeHorizontalMovement off: from the centre a tilt beyond
// +-accelerometerRightSlotValue moves one lane that way; from an outer lane
// the tilt has to come back accelerometerSensitivity inside that threshold
// before the player returns to the centre, so a tilt held near the
// threshold does not flick between lanes.

#include <glm/vec2.hpp>

#include "game/PlayerInput.h"
#include "platform/core/Ref.h"

namespace Corvane::Player {
class PlayerController;
}

class InputController : public Corvane::Game::PlayerInput {
    ZD_COMPONENT(InputController)
  public:
    static zd::Ref<InputController> instance;

    // --- settings, in declared order
    bool freeHorizontalMovement =
        true;  // tilt moves freely sideways instead of switching lanes; default true
    bool swipeToMoveHorizontally = false;       // swipe setting, read by nothing; default false
    glm::vec2 swipeDistance{40.0f, 40.0f};      // swipe setting, read by nothing; default (40, 40)
    float swipeSensitivty = 2.0f;               // swipe setting, read by nothing; default 2
    float accelerometerRightSlotValue = 0.25f;  // tilt beyond +-this leaves the centre lane; default 0.25
    float accelerometerSensitivity = 0.1f;      // hysteresis back towards the centre lane; default 0.1

    // --- run state
    glm::vec2 touchStartPosition{0.0f};  // zero after StartGame
    bool acceptInput = false;            // true after StartGame
    zd::Ref<Corvane::Player::PlayerController> playerController;

    void Visit(zd::Fields& f) override;
    void OnCreate() override;

    void StartGame() override;
    void GameOver() override;
    // tiltValue: the device's sideways acceleration, negative to the left (g).
    void CheckHorizontalPosition(float tiltValue);
};
