#include "game/PowerUpManager.h"

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(PowerUpManager, "Corvane.Game.PowerUpManager")

zd::Ref<PowerUpManager> PowerUpManager::instance;

void PowerUpManager::OnCreate() {
    instance = this;
}

void PowerUpManager::Start() {
    gameManager = GameManager::instance;
    dataManager = DataManager::instance;
    activePowerUp = PowerUpTypes::None;
    activePowerUpData = CoroutineData{};
}

void PowerUpManager::ActivatePowerUp(PowerUpTypes powerUpType) {
    activePowerUp = powerUpType;
    const DataManager* dm = dataManager.get();
    activePowerUpData.duration = dm ? dm->GetPowerUpLength(powerUpType) : 0.0f;
    StartRoutine("RunPowerUp", &PowerUpManager::RunPowerUp);
}

zd::Routine PowerUpManager::RunPowerUp() {
    activePowerUpData.startTime = time().time;
    co_await zd::WaitForSeconds(activePowerUpData.duration);
    DeactivatePowerUp();
}

void PowerUpManager::DeactivatePowerUp() {
    if (activePowerUp == PowerUpTypes::None) return;
    StopRoutine("RunPowerUp");
    if (GameManager* gm = gameManager.get()) gm->ActivatePowerUp(activePowerUp, false);
    activePowerUp = PowerUpTypes::None;
    activePowerUpData.duration = 0.0f;
}

void PowerUpManager::ResetValues() {
    if (activePowerUp == PowerUpTypes::None) return;
    StopRoutine("RunPowerUp");
    DeactivatePowerUp();
}

}  // namespace Corvane::Game
