/*
 * Turns keys that are down into single presses by comparing them with the frame before, then
 * passes the presses to the game manager, the driver and the player. Pausing is handled first and
 * ends the frame's work; the moves need a running driver.
 */
#include "runner/RunnerControls.h"

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "runner/RunnerDriver.h"

namespace Corvane::Runner {

ZD_DEFINE_COMPONENT_NAMED(RunnerControls, "Corvane.Runner.RunnerControls")

using zd::KeyCode;

void RunnerControls::Visit(zd::Fields& f) {
    f.Field("tilt", tilt);
}

// Keys already down are noted as held, so they must be let go before they can act.
void RunnerControls::Start() {
    const zd::Input& input = engine().input();
    for (std::size_t k = 0; k < held_.size(); ++k) held_[k] = input.GetKey(static_cast<KeyCode>(k));
}

bool RunnerControls::Pressed(std::initializer_list<KeyCode> keys) const {
    for (const KeyCode key : keys)
        if (down_[static_cast<std::size_t>(key)]) return true;
    return false;
}

void RunnerControls::Update() {
    const zd::Input& input = engine().input();
    // Done before the early returns below, so a key pressed during a pause is not taken for a new
    // press when the run goes on.
    for (std::size_t k = 0; k < held_.size(); ++k) {
        const bool now = input.GetKey(static_cast<KeyCode>(k));
        down_[k] = now && !held_[k];
        held_[k] = now;
    }

    Game::GameManager* gm = Game::GameManager::instance.get();
    if (!gm) return;
    if (Pressed({KeyCode::Escape}) && gm->IsGameActive() && !gm->reviving()) {
        gm->PauseGame(!gm->gamePaused);
        return;
    }
    RunnerDriver* driver = RunnerDriver::instance.get();
    if (!driver || !driver->Running()) return;
    // Running() has just shown that there is a player, so the pointer is not null.
    Player::PlayerController& player = *driver->Player();

    for (const bool right : {false, true}) {
        const bool arrow = Pressed({right ? KeyCode::RightArrow : KeyCode::LeftArrow});
        const bool letter = Pressed({right ? KeyCode::D : KeyCode::A});
        const bool turnKey = Pressed({right ? KeyCode::E : KeyCode::Q});
        // A turn that is accepted uses up this side's keys. If it is refused, an arrow falls back
        // to a lane change, while Q or E alone does nothing.
        if ((turnKey || arrow) && driver->RequestTurn(right)) continue;
        if (arrow || letter) player.ChangeSlots(right);
    }
    if (Pressed({KeyCode::UpArrow, KeyCode::W})) driver->Jump();
    if (Pressed({KeyCode::DownArrow, KeyCode::S})) driver->Slide();

    if (tilt && input.accelerationFromDevice())
        if (InputController* controller = InputController::instance.get())
            controller->CheckHorizontalPosition(input.acceleration().x);
}

}  // namespace Corvane::Runner
