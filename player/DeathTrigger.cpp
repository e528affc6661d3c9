/*
 * Ends the run with a pit death when a collider on the player's layer enters the volume; colliders
 * on other layers are ignored.
 */
#include "player/DeathTrigger.h"

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(DeathTrigger, "Corvane.Player.DeathTrigger")

void DeathTrigger::OnCreate() {
    playerLayer_ = zd::LayerMask::NameToLayer(engine(), "Player");
}

void DeathTrigger::OnVolumeEnter(zd::Collider& other) {
    // A negative layer number matches nothing.
    if (playerLayer_ < 0 || other.node().layer != playerLayer_) return;
    if (Game::GameManager* gm = Game::GameManager::instance.get())
        gm->GameOver(Game::GameOverType::Pit, true);
}

}  // namespace Corvane::Player
