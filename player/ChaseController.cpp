#include "player/ChaseController.h"

#include <string>

#include "game/EnumNames.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(ChaseController, "Corvane.Player.ChaseController")

zd::Ref<ChaseController> ChaseController::instance;

void ChaseController::OnCreate() {
    instance = this;
}

void ChaseController::GameOver(Game::GameOverType gameOverType) {
    if (callLog) callLog->Add("ChaseController.GameOver(" + std::string(Game::NameOf(gameOverType)) + ")");
}

void ChaseController::Reset(bool fromRespawn) {
    if (callLog) callLog->Add(std::string("ChaseController.Reset(") + (fromRespawn ? "true" : "false") + ")");
}

}  // namespace Corvane::Player
