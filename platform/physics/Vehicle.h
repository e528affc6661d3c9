#pragma once
// The player's car: a behaviour that turns the Rigidbody on its node into a
// four-wheeled vehicle on Bullet's ray-cast vehicle. It reads a pedal in
// [0, 1], a brake in [0, 1] and a steering value in [-1, 1] (negative left)
// from a pluggable source at every fixed step, runs an engine with a torque
// curve through an automatic gearbox (reverse engages when the brake is held
// at a standstill), brakes and steers, and every frame writes engine speed
// (rpm), road speed (km/h, the body's speed x 3.6) and gear (negative for
// reverse) to a dashboard sink and turns the gauge needles it was given.
// When the car is set up it gives the body its mass and centre of mass and
// turns pose interpolation on, so that the car's node moves smoothly between
// fixed steps under a camera that follows it every frame. It obeys the body's
// constraint flags (the crash reaction freezes position y and rotation x).
//
// Tuned for a 1300 kg road car in an arcade game: 0-100 km/h in about 4.3 s
// at full pedal on a flat road, a top speed of about 223 km/h.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/CachedComponent.h"
#include "platform/core/Ref.h"

namespace zd {

class Rigidbody;
struct VehicleSimulation;

// Where the driver's controls come from (the on-screen pedal and tilt, keys, a test script).
class VehicleInputSource {
  public:
    virtual ~VehicleInputSource() = default;
    virtual float Pedal() = 0;              // accelerator, [0, 1]
    virtual float Steering() = 0;           // [-1, 1], negative turns left
    virtual float Brake() { return 0.0f; }  // [0, 1]; held at a standstill, drives backwards
};

// A source whose values are set by code (tests, scripts, a desktop key map).
class ScriptedVehicleInput final : public VehicleInputSource {
  public:
    float pedal = 0.0f;     // [0, 1]
    float steering = 0.0f;  // [-1, 1]
    float brake = 0.0f;     // [0, 1]
    float Pedal() override { return pedal; }
    float Steering() override { return steering; }
    float Brake() override { return brake; }
};

// Receives the dashboard values once per frame.
class DashboardSink {
  public:
    virtual ~DashboardSink() = default;
    virtual void SetDashboard(float rpm, float kmh, int gear) = 0;
};

// One wheel: where it hangs and whether it steers or drives.
struct VehicleWheel {
    glm::vec3 position{0.0f};  // suspension top, car-local metres
    bool steers = false;       // front wheels steer
    bool drives = true;        // takes engine torque
    Ref<Node> visual;          // optional node turned and spun with the wheel

    void Visit(Fields& f);
};

class VehicleController : public Behaviour {
    ZD_COMPONENT(VehicleController)
  public:
    VehicleController();
    ~VehicleController() override;

    // --- settings, in declared order
    std::vector<VehicleWheel> wheels;  // four by default: front left, front right, rear left, rear right
    float bodyMass = 1300.0f;          // kilograms, given to the rigid body when the car is set up
    glm::vec3 centerOfMass{0.0f, -0.25f,
                           0.0f};        // car-local metres, given to the rigid body; low keeps it upright
    float wheelRadius = 0.34f;           // metres
    float suspensionRestLength = 0.3f;   // metres
    float suspensionStiffness = 40.0f;   // spring rate per unit chassis mass, 1/s^2
    float suspensionDamping = 4.0f;      // rebound damping, relative
    float suspensionCompression = 3.0f;  // compression damping, relative
    float maxSuspensionTravel = 0.25f;   // metres
    float tyreGrip = 1.5f;               // friction slip, >= 0
    float rollInfluence = 0.1f;          // [0, 1]; lower keeps the car flatter in turns
    float idleRpm = 900.0f;              // rpm
    float maxRpm = 7000.0f;              // rpm, the limiter
    float peakTorque = 380.0f;           // newton metres at peakTorqueRpm
    float peakTorqueRpm = 4200.0f;       // rpm
    float launchRpm = 3000.0f;           // engine speed held by the clutch while pulling away
    std::vector<float> gearRatios;       // forward gears, first to top; default six
    float reverseRatio = 3.3f;           // reverse gear ratio
    float finalDrive = 3.6f;             // differential ratio
    float drivetrainEfficiency = 0.85f;  // [0, 1]
    float shiftUpRpm = 6300.0f;          // rpm
    float shiftDownRpm = 2800.0f;        // rpm
    float shiftTime = 0.2f;              // seconds without drive during a change
    float brakeForce = 9000.0f;          // newtons at full brake, all wheels together
    float engineBraking = 600.0f;        // newtons off the pedal, driven wheels together
    float maxSteerAngle = 32.0f;         // degrees, full lock at low speed
    float steerAcceleration = 6.0f;      // m/s^2 sideways full lock asks for at speed (narrows the lock)
    float steerSpeed = 4.0f;             // steering travel per second, in units of full lock
    float dragCoefficient = 0.75f;       // newtons per (m/s)^2
    float rollingResistance = 120.0f;    // newtons
    float downforce = 0.8f;              // newtons per (m/s)^2, keeps the car planted at speed
    Ref<Node> rpmNeedle;                 // optional gauge needle, turned about its local z
    Ref<Node> kmhNeedle;                 // optional gauge needle, turned about its local z
    float needleZeroAngle = 0.0f;        // degrees at 0 rpm or 0 km/h
    float needleFullAngle = -240.0f;     // degrees at needleFullRpm or needleFullKmh
    float needleFullRpm = 8000.0f;       // rpm
    float needleFullKmh = 280.0f;        // km/h

    void Visit(Fields& f) override;

    // --- wiring (the sink or source may be a component; it is dropped once destroyed)
    void SetInputSource(VehicleInputSource* source);
    void SetDashboard(DashboardSink* sink);

    // --- what the dashboard shows
    float rpm() const { return rpm_; }
    float kmh() const { return kmh_; }
    int gear() const { return gear_; }  // negative for reverse
    float steeringAngle() const;        // degrees, current wheel angle (negative left)
    bool WheelOnGround(int index) const;
    // Every wheel stood, at the last physics step, on a collider of one of these layers.
    bool AllWheelsStandOn(int layerMask) const;
    Rigidbody* body() const;

    // --- engine hooks
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void Update() override;
    void OnDestroy() override;

    // The engine's torque at an engine speed, newton metres (the torque curve).
    float EngineTorque(float engineRpm) const;

  private:
    struct Controls {
        float pedal = 0.0f;
        float brake = 0.0f;
        float steering = 0.0f;
    };
    Controls ReadControls();
    void TearDown();
    void DriveStep(float dt);
    void WriteDashboard();

    bool EnsureBuilt();
    float Wheelbase() const;
    VehicleInputSource* source_ = nullptr;
    Ref<Object> sourceOwner_;  // set when the source is an engine object, to notice its end
    DashboardSink* dashboard_ = nullptr;
    Ref<Object> dashboardOwner_;
    std::unique_ptr<VehicleSimulation> sim_;
    mutable CachedComponent<Rigidbody> body_;  // body() without a search every call
    float rpm_ = 0.0f;
    float kmh_ = 0.0f;
    int gear_ = 1;
    float steer_ = 0.0f;       // smoothed steering input, [-1, 1]
    float wheelbase_ = 2.65f;  // metres between the axles, from the wheels when the car is set up
    float shiftTimer_ = 0.0f;  // seconds left in the current gear change
};

}  // namespace zd
