#pragma once
// What the run controller asks of the power-up manager: the power-up that
// runs (for a coin's value), starting one and ending it, and ending any for a
// revive. PowerUpManager implements it; the run controller finds it in the
// scene before its first frame.

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class PowerUps : public zd::Behaviour {
  public:
    // None when no power-up runs.
    virtual PowerUpTypes GetActivePowerUp() const = 0;
    virtual void ActivatePowerUp(PowerUpTypes powerUpType) = 0;
    // Ends the running power-up, which reports its end to the run controller.
    virtual void DeactivatePowerUp() = 0;
    virtual void ResetValues() = 0;
};

}  // namespace Corvane::Game
