#pragma once
// A second trigger volume of a moving obstacle, on a child node: what enters
// it is handled as if it had entered the obstacle's own volume.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Corvane::InfiniteObjects {

class MovingObstacleObject;

class MovingObstacleTrigger : public zd::Behaviour {
    ZD_COMPONENT(MovingObstacleTrigger)
  public:
    zd::Ref<MovingObstacleObject> parent;  // the obstacle it reports to; unset reports nothing

    void OnVolumeEnter(zd::Collider& other) override;
    void Visit(zd::Fields& f) override;
};

}  // namespace Corvane::InfiniteObjects
