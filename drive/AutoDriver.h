#pragma once
// A simple self-driving controller for headless runs, the balance lab and
// benchmarks: holds the pedal for a cruising speed and changes lanes to pass
// the traffic ahead (the traffic bodies of the pooled cars in use), until it
// crashes when no lane is free. Sits on the player's car as the vehicle's
// input source.
//
// `skill` makes it a better or worse driver, from 0 to 1 (1, the default, is
// the plain controller: it sees `lookAhead` ahead, holds its lane centre
// exactly and turns out the moment its lane is blocked). Below 1 it
//   - sees traffic later: lookAhead x (0.25 + 0.75 x skill);
//   - steers less precisely: its line wanders off the lane centre, slowly,
//     by up to (1 - skill) x 1.6 units either way;
//   - hesitates: it turns out only once its lane has been blocked for
//     (1 - skill) x 0.8 s, half to one and a half times that, drawn anew for
//     each decision.
// Its wandering and hesitation come from a random source of its own, seeded
// from the engine's seed, so the traffic a seed lays out does not depend on
// the driver, and a run is the same from the same seed and skill.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/CachedComponent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"
#include "platform/services/Random.h"

class AutoDriver final : public zd::Behaviour, public zd::VehicleInputSource {
    ZD_COMPONENT(AutoDriver)
  public:
    float cruiseSpeed = 30.0f;   // metres per second to hold, default 30
    float lookAhead = 80.0f;     // metres ahead in which traffic blocks a lane at full skill, default 80
    float laneClearance = 2.6f;  // metres between centres that count as the same lane, default 2.6
    std::vector<float> lanes{-4.0f, 0.0f, 4.0f};  // lane centres, x in world units
    float skill = 1.0f;  // how well it drives, [0, 1] (see above); default 1, the plain controller

    AutoDriver() = default;
    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnPhysicsStep() override;

    float Pedal() override { return pedal_; }
    float Steering() override { return steering_; }
    float Brake() override { return brake_; }

    int targetLane() const { return target_; }
    int laneChanges() const { return laneChanges_; }
    // What the skill makes of the driver: how far ahead it sees traffic (m),
    // how far its line may wander off the lane centre (m), and its typical
    // wait before turning out (s).
    float sight() const;
    float wanderLimit() const;
    float hesitation() const;

  private:
    bool LaneBlocked(int lane, const glm::vec3& carPosition, float sight) const;
    int FreeLaneNearest(int lane, const glm::vec3& carPosition, float sight) const;
    void Wander(float seconds);

    zd::CachedComponent<zd::Rigidbody> body_;
    zd::Random noise_;  // the driver's own source for wandering and hesitation
    int trafficLayer_ = -1;
    int target_ = -1;
    int laneChanges_ = 0;
    float waited_ = -1.0f;   // seconds its lane has been blocked while it hesitates, -1 when free
    float patience_ = 0.0f;  // seconds it waits this time before turning out
    float wander_ = 0.0f;    // offset of its line from the lane centre, x units
    float pedal_ = 0.0f;
    float steering_ = 0.0f;
    float brake_ = 0.0f;
};
