#pragma once
// Drives the chasing object that follows the player at an offset and attacks
// when the run ends at an obstacle.
//
// So far it is the entry points of the parts below the player (GameOver,
// Reset, TransitionHeight), which do nothing yet; the following, animations
// and pause handling are not in yet.

#include "game/Chaser.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"

namespace Corvane::Player {

class ChaseController : public Game::Chaser {
    ZD_COMPONENT(ChaseController)
  public:
    static zd::Ref<ChaseController> instance;

    void OnCreate() override;

    void GameOver(Game::GameOverType /*gameOverType*/) override {}
    void Reset(bool /*fromRespawn*/) override {}
    void TransitionHeight(float /*amount*/) override {}
};

}  // namespace Corvane::Player
