/*
 * Passes whatever enters this volume to the obstacle's own OnVolumeEnter, so that the obstacle's
 * collision rules and state decide what happens.
 */
#include "track_objects/MovingObstacleTrigger.h"

#include "track_objects/MovingObstacleObject.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(MovingObstacleTrigger, "MovingObstacleTrigger")

void MovingObstacleTrigger::OnVolumeEnter(zd::Collider& other) {
    if (MovingObstacleObject* obstacle = parent.get()) obstacle->OnVolumeEnter(other);
}

void MovingObstacleTrigger::Visit(zd::Fields& f) {
    f.Field("parent", parent);
}

}  // namespace Corvane::InfiniteObjects
