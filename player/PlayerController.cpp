#include "player/PlayerController.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(PlayerController, "Corvane.Player.PlayerController")

zd::Ref<PlayerController> PlayerController::instance;

void PlayerController::OnCreate() {
    instance = this;
}

void PlayerController::GameOver(Game::GameOverType gameOverType) {
    if (gameOverType != Game::GameOverType::Pit && !isSliding) jumpSpeed = 0.0f;
    SetEnabled(InAir());
}

}  // namespace Corvane::Player
