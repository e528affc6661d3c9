#pragma once
// What the run controller asks of the runner's track generator: rebuild the
// start of the track when the tutorial is switched, and move the track back
// and on during a revive. InfiniteObjectGenerator implements it; the run
// controller finds it in the scene before its first frame.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class Track : public zd::Behaviour {
  public:
    // Gathers the old track so that ReadyFromReset can swap in a new one.
    virtual void ResetValues() = 0;
    // Places the saved start-up layout (the tutorial's or the ordinary one);
    // true when a layout was placed.
    virtual bool ShowStartupObjects(bool tutorial) = 0;
    virtual void SpawnObjectRun(bool activateImmediately) = 0;
    // Swaps the track gathered by ResetValues for the one laid since.
    virtual void ReadyFromReset() = 0;
    // retry: advance by a tenth of GetReviveMoveBackDistance; otherwise undo
    // the distance run off the track and put the player that distance back.
    virtual void PrepareForRevive(bool retry) = 0;
    // moveDistance > 0: the player advances along the track. The distance is
    // credited to the score.
    virtual void MoveObjects(float moveDistance) = 0;
    // The player's forward direction on the track; the track moves against it.
    virtual const glm::vec3& GetMoveDirection() const = 0;
    // World units the track moves for a revive (negative: the player goes back).
    virtual float GetReviveMoveBackDistance() const = 0;
};

}  // namespace Corvane::Game
