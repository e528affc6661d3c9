#include "player/CameraController.h"

#include "platform/core/Engine.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(CameraController, "Corvane.Player.CameraController")

zd::Ref<CameraController> CameraController::instance;

void CameraController::OnCreate() {
    engine().application().sleepTimeout = -1;  // never dim while the runner is on screen
    instance = this;
    startPosition = node().position();
    startRotation = node().rotation();
}

}  // namespace Corvane::Player
