#pragma once
// Keeps the one power-up that may be active at a time and runs its duration,
// which comes from the power-up's upgrade level; when the time is up it
// switches the power-up off through the run controller. The effects are
// applied by the player, the GUI and the coin value.
//
// States: idle (activePowerUp None) -> running (ActivatePowerUp: RunPowerUp
// waits) <-> paused (GamePaused: no routine, activePowerUpData.duration holds
// the time left) -> idle when the wait ends, or by DeactivatePowerUp or
// ResetValues from either. The time base is game time, which a pause does
// not stop, so the remaining time is kept across the pause instead.

#include "game/PowerUps.h"
#include "game/shared/CoroutineData.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {

class DataManager;
class GameManager;

class PowerUpManager : public PowerUps {
    ZD_COMPONENT(PowerUpManager)
  public:
    static zd::Ref<PowerUpManager> instance;

    PowerUpTypes activePowerUp = PowerUpTypes::None;  // None when no power-up runs
    CoroutineData activePowerUpData;                  // start of the current wait, remaining seconds
    zd::Ref<GameManager> gameManager;
    zd::Ref<DataManager> dataManager;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    PowerUpTypes GetActivePowerUp() const override { return activePowerUp; }
    bool IsPowerUpActive(PowerUpTypes powerUpType) const { return activePowerUp == powerUpType; }
    // Starts `powerUpType` with its duration at the current upgrade level.
    void ActivatePowerUp(PowerUpTypes powerUpType) override;
    // Ends the active power-up, telling the run controller; nothing when none runs.
    void DeactivatePowerUp() override;
    // Ends any active power-up.
    void ResetValues() override;
    // On the run controller's OnPauseGame: a pause keeps the time left, a
    // resume waits out that time. A repeated notice changes nothing.
    void GamePaused(bool paused);

  private:
    zd::Routine RunPowerUp();

    bool paused_ = false;  // between GamePaused(true) and GamePaused(false)
};

}  // namespace Corvane::Game
