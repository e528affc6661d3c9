#include "track_objects/PowerUpObject.h"

#include "game/GameManager.h"
#include "game/shared/EnumNames.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(PowerUpObject, "PowerUpObject")

void PowerUpObject::Init() {
    CollidableObject::Init();
    objectType = ObjectType::PowerUp;
}

void PowerUpObject::OnCreate() {
    CollidableObject::OnCreate();
    playerLayer = zd::LayerMask::NameToLayer(engine(), "Player");
}

void PowerUpObject::Start() {
    gameManager = Game::GameManager::instance;
}

void PowerUpObject::Update() {
    node().Rotate(glm::vec3(0.0f, time().deltaTime * kSpinSpeed, 0.0f));
}

void PowerUpObject::OnVolumeEnter(zd::Collider& other) {
    if (playerLayer < 0 || other.node().layer != playerLayer) return;
    // Touched before its first frame, it finds the run controller in its slot.
    if (!gameManager) gameManager = Game::GameManager::instance;
    if (Game::GameManager* gm = gameManager.get()) gm->ActivatePowerUp(powerUpType, true);
    // It stops following its platform as it leaves play: a copy handed out
    // again before that platform goes must not leave with it.
    CollidableDeactivation();
}

void PowerUpObject::Visit(zd::Fields& f) {
    CollidableObject::Visit(f);
    f.Field("powerUpType", powerUpType, Game::kPowerUpTypesNames);
}

}  // namespace Corvane::InfiniteObjects
