#pragma once
// A simple self-driving controller for headless runs and benchmarks: holds
// the pedal for a cruising speed and changes lanes to pass the traffic ahead
// (the traffic bodies of the pooled cars in use), until it crashes when no
// lane is free. Sits on the player's car as the vehicle's input source.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/CachedComponent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"

class AutoDriver final : public zd::Behaviour, public zd::VehicleInputSource {
    ZD_COMPONENT(AutoDriver)
  public:
    float cruiseSpeed = 30.0f;   // metres per second to hold, default 30
    float lookAhead = 80.0f;     // metres ahead in which traffic blocks a lane, default 80
    float laneClearance = 2.6f;  // metres between centres that count as the same lane, default 2.6
    std::vector<float> lanes{-4.0f, 0.0f, 4.0f};  // lane centres, x in world units

    AutoDriver() = default;
    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnPhysicsStep() override;

    float Pedal() override { return pedal_; }
    float Steering() override { return steering_; }
    float Brake() override { return brake_; }

    int targetLane() const { return target_; }
    int laneChanges() const { return laneChanges_; }

  private:
    bool LaneBlocked(int lane, const glm::vec3& carPosition) const;

    zd::CachedComponent<zd::Rigidbody> body_;
    int trafficLayer_ = -1;
    int target_ = -1;
    int laneChanges_ = 0;
    float pedal_ = 0.0f;
    float steering_ = 0.0f;
    float brake_ = 0.0f;
};
