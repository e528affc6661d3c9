#pragma once
// What the parts below the runner's player ask of the player controller on
// the character: the run controller starts, ends, resets and re-aims it and
// hands power-ups and obstacle hits on; the track generator re-bases its
// height; a coin that reaches the player reports itself. PlayerController
// implements it. Its node is the player's transform that the run
// controller, the generator and the track's pickups use; the run controller
// takes it from the character it instantiates.

#include <glm/vec3.hpp>

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"

namespace Corvane::InfiniteObjects {
class ObstacleObject;
}

namespace Corvane::Game {

class RunnerCharacter : public zd::Behaviour {
  public:
    virtual void StartGame() = 0;
    // The run controller tells the player once when the run ends and, when
    // the run ends after the frame, once more at the end of the frame if the
    // controller is still enabled (it stays enabled while a fall finishes).
    virtual void GameOver(GameOverType gameOverType) = 0;
    virtual void ResetValues(bool fromRevive) = 0;
    virtual void UpdateForwardVector(const glm::vec3& forward) = 0;
    virtual void ActivatePowerUp(PowerUpTypes powerUpType, bool activate) = 0;
    // The player ran into `obstacle`; `position` is the point of the hit.
    virtual void ObstacleCollision(InfiniteObjects::ObstacleObject* obstacle, const glm::vec3& position) = 0;
    // The track's height was re-based by `amount` world units.
    virtual void TransitionHeight(float amount) = 0;
    // A coin of that currency reached the player.
    virtual void CoinCollected(bool primaryCoin) = 0;
};

}  // namespace Corvane::Game
