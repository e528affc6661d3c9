#include "player/ChaseController.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(ChaseController, "Corvane.Player.ChaseController")

zd::Ref<ChaseController> ChaseController::instance;

void ChaseController::OnCreate() {
    instance = this;
}

}  // namespace Corvane::Player
