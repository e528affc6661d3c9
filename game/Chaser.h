#pragma once
// What the parts below the runner's player ask of the chasing object's
// controller: the run controller ends and resets it, and the track generator
// re-bases its height. ChaseController implements it; the run controller
// takes it from the chase object it instantiates, and turns its node to face
// the player after a revive.

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class Chaser : public zd::Behaviour {
  public:
    virtual void GameOver(GameOverType gameOverType) = 0;
    virtual void Reset(bool fromRespawn) = 0;
    // The track's height was re-based by `amount` world units.
    virtual void TransitionHeight(float amount) = 0;
};

}  // namespace Corvane::Game
