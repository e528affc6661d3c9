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
// target position, height, effects) is not in yet. It binds the
// character's projectile manager (attackType Projectile) and animation, and
// passes the run's end, resets and height changes on to them.

#include <glm/vec3.hpp>

#include "game/RunnerCharacter.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"

namespace Corvane::Player {

class PlayerAnimation;
class ProjectileManager;

class PlayerController : public Game::RunnerCharacter {
    ZD_COMPONENT(PlayerController)
  public:
    // The most recently created controller.
    static zd::Ref<PlayerController> instance;

    // Setting. Projectile: the ProjectileManager on this node is bound at Start.
    AttackType attackType = AttackType::None;

    float jumpSpeed = 0.0f;  // vertical speed; 0 after a reset
    bool isSliding = false;
    bool onGround = true;

    // --- the character's own parts (player/ProjectileManager, player/PlayerAnimation):
    // bound at Start; reset, re-based and ended with the controller.
    zd::Ref<ProjectileManager> projectileManager;  // with attackType Projectile; may be absent
    zd::Ref<PlayerAnimation> playerAnimation;      // on this node or below it; may be absent

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void BindAttackAndAnimation();

    void StartGame() override {}
    // Keeps the vertical speed for a fall into a pit (and while sliding);
    // stays enabled while in the air, so that a fall can finish.
    void GameOver(Game::GameOverType gameOverType) override;
    // Clears the launch wait and stands the animation idle again.
    void ResetValues(bool fromRevive) override;
    void UpdateForwardVector(const glm::vec3& /*forward*/) override {}
    void ActivatePowerUp(Game::PowerUpTypes /*powerUpType*/, bool /*activate*/) override {}
    // Flying projectiles move with the track's height.
    void TransitionHeight(float amount) override;
    void CoinCollected(bool /*primaryCoin*/) override {}
    bool InAir() const { return !onGround; }
};

}  // namespace Corvane::Player
