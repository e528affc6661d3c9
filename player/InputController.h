#pragma once
// Turns a tilt value into lane changes or free sideways movement of the
// player. It reads no touches; the run controller switches it on and off.
//
// So far it has its settings and the run controller's entry points
// (StartGame, GameOver); the tilt handling is not in yet.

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

    bool freeHorizontalMovement =
        true;  // tilt moves freely sideways instead of switching lanes; default true
    bool swipeToMoveHorizontally = false;       // swipe setting, read by nothing; default false
    glm::vec2 swipeDistance{40.0f, 40.0f};      // swipe setting, read by nothing; default (40, 40)
    float swipeSensitivty = 2.0f;               // swipe setting, read by nothing; default 2
    float accelerometerRightSlotValue = 0.25f;  // tilt beyond +-this leaves the centre lane; default 0.25
    float accelerometerSensitivity = 0.1f;      // hysteresis back towards the centre lane; default 0.1

    glm::vec2 touchStartPosition{0.0f};
    bool acceptInput = false;
    zd::Ref<Corvane::Player::PlayerController> playerController;

    void Visit(zd::Fields& f) override;
    void OnCreate() override;

    void StartGame() override;
    void GameOver() override;
};
