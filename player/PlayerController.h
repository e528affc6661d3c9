#pragma once
// The behaviour on the runner character. It keeps the player's lane, the
// position and heading the player should have on the track and the offsets
// that turns and curves add, and it answers the run controller, the
// generator, the trigger volumes, the input controller and the chaser. It
// has no per-frame step of its own.
//
// So far it answers the run controller: StartGame (which does nothing) and
// GameOver are complete; ResetValues, UpdateForwardVector, ActivatePowerUp,
// TransitionHeight and CoinCollected are entry points whose work (lanes,
// target position, height, effects) is not in yet.

#include <glm/vec3.hpp>

#include "game/RunnerCharacter.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"

namespace Corvane::Player {

class PlayerController : public Game::RunnerCharacter {
    ZD_COMPONENT(PlayerController)
  public:
    // The most recently created controller.
    static zd::Ref<PlayerController> instance;

    float jumpSpeed = 0.0f;  // vertical speed; 0 after a reset
    bool isSliding = false;
    bool onGround = true;

    void OnCreate() override;

    void StartGame() override {}
    // Keeps the vertical speed for a fall into a pit (and while sliding);
    // stays enabled while in the air, so that a fall can finish.
    void GameOver(Game::GameOverType gameOverType) override;
    void ResetValues(bool /*fromRevive*/) override {}
    void UpdateForwardVector(const glm::vec3& /*forward*/) override {}
    void ActivatePowerUp(Game::PowerUpTypes /*powerUpType*/, bool /*activate*/) override {}
    void TransitionHeight(float /*amount*/) override {}
    void CoinCollected(bool /*primaryCoin*/) override {}
    bool InAir() const { return !onGround; }
};

}  // namespace Corvane::Player
