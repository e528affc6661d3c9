#pragma once
// What the parts below the runner's player ask of the player's animation
// behaviour on the character: an obstacle the player lands on sets it
// running, and the store's preview of a character sets it idle. Those parts
// take it from the character's node (GetComponentInChildren), so a character
// without one reads as absent.

#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class RunnerAnimation : public zd::Behaviour {
  public:
    virtual void Run() = 0;
    virtual void Idle() = 0;
};

}  // namespace Corvane::Game
