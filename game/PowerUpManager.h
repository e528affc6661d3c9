#pragma once
// Keeps the one power-up that may be active at a time and runs its duration,
// which comes from the power-up's upgrade level; when the time is up it
// switches the power-up off through the run controller. The effects are
// applied by the player, the GUI and the coin value.
//
// Pausing (GamePaused on OnPauseGame, keeping the remaining time in
// activePowerUpData) is not handled yet.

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

    PowerUpTypes GetActivePowerUp() const override { return activePowerUp; }
    // Starts `powerUpType` with its duration at the current upgrade level.
    void ActivatePowerUp(PowerUpTypes powerUpType) override;
    // Ends the active power-up, telling the run controller; nothing when none runs.
    void DeactivatePowerUp() override;
    // Ends any active power-up.
    void ResetValues() override;

  private:
    zd::Routine RunPowerUp();
};

}  // namespace Corvane::Game
