#pragma once
// What the run controller asks of the runner's input controller: start and
// end taking input with the run. The run controller also switches its
// enabled flag on pause and resume. InputController implements it; the run
// controller finds it in the scene before its first frame.

#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class PlayerInput : public zd::Behaviour {
  public:
    virtual void StartGame() = 0;
    virtual void GameOver() = 0;
};

}  // namespace Corvane::Game
