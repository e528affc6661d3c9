/*
 * Times the active power-up and reports its end to the run controller. ActivatePowerUp looks up
 * the duration and starts the RunPowerUp routine, whose end goes through DeactivatePowerUp;
 * GamePaused stops that routine and later starts it again for the time left. Starts and stops find
 * the routine by its name, so the string must be the same in all of them.
 */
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
    if (GameManager* gm = gameManager.get()) gm->OnPauseGame.Subscribe(this, &PowerUpManager::GamePaused);
    activePowerUp = PowerUpTypes::None;
    activePowerUpData = CoroutineData{};
    paused_ = false;
}

void PowerUpManager::OnDestroy() {
    if (GameManager* gm = gameManager.get()) gm->OnPauseGame.Unsubscribe(this, &PowerUpManager::GamePaused);
    // Cleared only while it still points here, so a manager created later keeps its place.
    if (instance.get() == this) instance = nullptr;
}

void PowerUpManager::ActivatePowerUp(PowerUpTypes powerUpType) {
    activePowerUp = powerUpType;
    const DataManager* dm = dataManager.get();
    activePowerUpData.duration = dm ? dm->GetPowerUpLength(powerUpType) : 0.0f;
    // Ends the wait of an earlier power-up, which would otherwise switch the new one off too soon.
    StopRoutine("RunPowerUp");
    // A power-up picked up while paused waits for the resume.
    if (!paused_) StartRoutine("RunPowerUp", &PowerUpManager::RunPowerUp);
}

zd::Routine PowerUpManager::RunPowerUp() {
    activePowerUpData.startTime = time().time;
    co_await zd::WaitForSeconds(activePowerUpData.duration);
    DeactivatePowerUp();
}

void PowerUpManager::DeactivatePowerUp() {
    if (activePowerUp == PowerUpTypes::None) return;
    StopRoutine("RunPowerUp");
    // Told before the type is cleared below, since the call passes it on.
    if (GameManager* gm = gameManager.get()) gm->ActivatePowerUp(activePowerUp, false);
    activePowerUp = PowerUpTypes::None;
    activePowerUpData.duration = 0.0f;
}

void PowerUpManager::ResetValues() {
    if (activePowerUp == PowerUpTypes::None) return;
    StopRoutine("RunPowerUp");
    DeactivatePowerUp();
}

void PowerUpManager::GamePaused(bool paused) {
    // A second pause would take the paused time off again, and a resume of a
    // running power-up would start a second wait of the unreduced time.
    if (paused == paused_) return;
    paused_ = paused;
    if (activePowerUp == PowerUpTypes::None) return;
    if (paused) {
        StopRoutine("RunPowerUp");
        // Started at 100 s with 10 s to run and paused at 104 s, 6 s remain; the resume waits
        // those 6 s from a new startTime.
        activePowerUpData.CalcuateNewDuration(time().time);
    } else {
        StartRoutine("RunPowerUp", &PowerUpManager::RunPowerUp);
    }
}

}  // namespace Corvane::Game
