#pragma once
// What the run controller and the player data ask of the mission manager:
// the end of a run, and the score multiplier that completed missions raise.
// MissionManager implements it; both find it in the scene before their
// first frame.

#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class Missions : public zd::Behaviour {
  public:
    // 1 until missions are completed.
    virtual float GetScoreMultiplier() const = 0;
    virtual void GameOver() = 0;
};

}  // namespace Corvane::Game
