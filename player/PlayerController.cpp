#include "player/PlayerController.h"

#include "game/shared/EnumNames.h"
#include "platform/core/Node.h"
#include "player/PlayerAnimation.h"
#include "player/ProjectileManager.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(PlayerController, "Corvane.Player.PlayerController")

zd::Ref<PlayerController> PlayerController::instance;

void PlayerController::Visit(zd::Fields& f) {
    f.Field("attackType", attackType, Game::kAttackTypeNames);
}

void PlayerController::OnCreate() {
    instance = this;
}

void PlayerController::Start() {
    BindAttackAndAnimation();
}

void PlayerController::BindAttackAndAnimation() {
    projectileManager = attackType == AttackType::Projectile ? GetComponent<ProjectileManager>() : nullptr;
    playerAnimation = node().GetComponentInChildren<PlayerAnimation>(true);
}

void PlayerController::GameOver(Game::GameOverType gameOverType) {
    if (gameOverType != Game::GameOverType::Pit && !isSliding) jumpSpeed = 0.0f;
    if (PlayerAnimation* animation = playerAnimation.get()) animation->GameOver(gameOverType);
    SetEnabled(InAir());
}

void PlayerController::ResetValues(bool /*fromRevive*/) {
    if (ProjectileManager* projectiles = projectileManager.get()) projectiles->ResetValues();
    if (PlayerAnimation* animation = playerAnimation.get()) animation->ResetValues();
}

void PlayerController::TransitionHeight(float amount) {
    if (ProjectileManager* projectiles = projectileManager.get()) projectiles->TransitionHeight(amount);
}

}  // namespace Corvane::Player
