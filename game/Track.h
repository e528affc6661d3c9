#pragma once
// What the parts below the runner's track generator ask of it: the run
// controller rebuilds the start of the track when the tutorial is switched
// and moves the track back and on during a revive; the player follows turns
// through it and keeps to its lanes. InfiniteObjectGenerator implements it;
// the run controller finds it in the scene before its first frame.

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
    virtual void SetMoveDirection(const glm::vec3& newDirection) = 0;
    // The player turns towards `newDirection` (to the right when `rightTurn`):
    // true when that continues a pending branch, which becomes the track;
    // `turnOffset` is then the new track axis's offset (GetTurnOffset), zero
    // otherwise. With `setMoveDirection` the track moves along `newDirection`
    // from now on either way. A turn away from any turn platform
    // (`playerAboveTurn` false) stops the track growing until the next reset.
    virtual bool UpdateSpawnDirection(const glm::vec3& newDirection, bool setMoveDirection, bool rightTurn,
                                      bool playerAboveTurn, glm::vec3& turnOffset) = 0;
    // The offset of the current track's axis, for re-basing the player's lanes.
    virtual glm::vec3 GetTurnOffset() const = 0;
    // World units between neighbouring lanes.
    virtual float GetSlotDistance() const = 0;
    // World units the track moves for a revive (negative: the player goes back).
    virtual float GetReviveMoveBackDistance() const = 0;
};

}  // namespace Corvane::Game
