#pragma once
// Drives the chasing object that follows the player at an offset and attacks
// when the run ends at an obstacle.
//
// So far it is the run controller's entry points (GameOver, Reset); the
// following, animations and pause handling are not in yet.

#include "game/CallLog.h"
#include "game/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::Player {

class ChaseController : public zd::Behaviour {
    ZD_COMPONENT(ChaseController)
  public:
    static zd::Ref<ChaseController> instance;

    Game::CallLog* callLog = nullptr;  // test hook, see CallLog

    void OnCreate() override;

    void GameOver(Game::GameOverType gameOverType);
    void Reset(bool fromRespawn);
};

}  // namespace Corvane::Player
