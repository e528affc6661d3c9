#pragma once
// The safety net under the player's car: a car with no road beneath it (it
// went over the edge, fell through, or drove off the end of the road) for
// longer than `graceTime` ends the run as a crash does, through the crash
// reaction on the same node. The road is any solid collider on a layer other
// than the car's own ("Player") and the traffic's ("kocsi"): the car is on it
// while all its wheels stood on such colliders at the last physics step, or
// while one lies within `probeDistance` below the car's origin (a ray cast
// only when a wheel is off). It counts game time at the physics steps, so a
// paused or frozen game never trips it, and it stands down once the run has
// ended.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class VehicleController;
}

class OffRoadGuard final : public zd::Behaviour {
    ZD_COMPONENT(OffRoadGuard)
  public:
    // --- settings, in declared order
    float probeDistance = 3.0f;  // world units below the car's origin the road must be within; default 3
    float graceTime = 0.5f;      // seconds the car may be off the road (a jump, a bump); default 0.5

    // --- run state
    float offRoadTime = 0.0f;  // seconds without road below, reset on the road

    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnPhysicsStep() override;

  private:
    bool RoadBelow();

    int roadMask_ = 0;
    zd::Ref<zd::VehicleController> car_;  // the vehicle on the same node, if any
    bool tripped_ = false;
};
