#include "player/PlayerController.h"

#include <string>

#include "game/EnumNames.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(PlayerController, "Corvane.Player.PlayerController")

zd::Ref<PlayerController> PlayerController::instance;

void PlayerController::OnCreate() {
    instance = this;
}

void PlayerController::StartGame() {
    if (callLog) callLog->Add("PlayerController.StartGame");
}

void PlayerController::GameOver(Game::GameOverType gameOverType) {
    if (callLog) callLog->Add("PlayerController.GameOver(" + std::string(Game::NameOf(gameOverType)) + ")");
    if (gameOverType != Game::GameOverType::Pit && !isSliding) jumpSpeed = 0.0f;
    SetEnabled(InAir());
}

void PlayerController::ResetValues(bool fromRevive) {
    if (callLog)
        callLog->Add(std::string("PlayerController.ResetValues(") + (fromRevive ? "true" : "false") + ")");
}

void PlayerController::UpdateForwardVector(const glm::vec3& /*forward*/) {
    if (callLog) callLog->Add("PlayerController.UpdateForwardVector");
}

void PlayerController::ActivatePowerUp(Game::PowerUpTypes powerUpType, bool activate) {
    if (callLog)
        callLog->Add("PlayerController.ActivatePowerUp(" + std::string(Game::NameOf(powerUpType)) + "," +
                     (activate ? "true" : "false") + ")");
}

}  // namespace Corvane::Player
