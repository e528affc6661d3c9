/*
 * Drives a rigid body as a ray-cast car on Bullet. At each physics step the simulation is built or
 * rebuilt if needed, then the controls are read and turned into a gear, an engine speed, wheel
 * forces, brake limits, steering angles and air forces. Each frame, the gauges and the wheel
 * visuals are refreshed from the state the last step left behind. The Bullet side lives in sim_,
 * which is empty until the first successful build and after a teardown, so code outside the step
 * checks it first. Gear, shift timer and smoothed steering are kept outside sim_ and outlive a
 * rebuild.
 */
#include "platform/physics/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleSimulation.h"

namespace zd {

ZD_DEFINE_COMPONENT(VehicleController)

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kDeg2Rad = 0.0174532924f;
// Below this forward speed (m/s) the car counts as standing, for engaging reverse or drive.
constexpr float kStandstill = 0.8f;
constexpr float kPedalDeadZone = 0.05f;
// Metres between the axles when the wheels do not tell (no steered or no other wheels).
constexpr float kDefaultWheelbase = 2.65f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The wheels' rest axes as a rotation in the chassis frame: left along the
// axle, up against the suspension, forward across both.
btQuaternion WheelAxes(const btWheelInfo& w) {
    const btVector3 up = -w.m_wheelDirectionCS;
    const btVector3& axle = w.m_wheelAxleCS;
    const btVector3 fwd = up.cross(axle).normalized();
    const btMatrix3x3 axes(-axle.x(), up.x(), fwd.x(), -axle.y(), up.y(), fwd.y(), -axle.z(), up.z(),
                           fwd.z());
    btQuaternion onAxes;
    axes.getRotation(onAxes);
    return onAxes;
}

}  // namespace

void VehicleWheel::Visit(Fields& f) {
    f.Field("position", position);
    f.Field("steers", steers);
    f.Field("drives", drives);
    f.Field("visual", visual);
}

VehicleController::VehicleController() {
    // A mid-size car: 1.6 m track, 2.65 m wheelbase, rear-wheel drive.
    wheels = {
        {{-0.8f, -0.1f, 1.35f}, true, false, {}},
        {{0.8f, -0.1f, 1.35f}, true, false, {}},
        {{-0.8f, -0.1f, -1.3f}, false, true, {}},
        {{0.8f, -0.1f, -1.3f}, false, true, {}},
    };
    gearRatios = {3.4f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f};
}

VehicleController::~VehicleController() = default;

// Lists the settings only. Running state such as the gear, engine speed and simulation is left
// out.
void VehicleController::Visit(Fields& f) {
    f.Field("wheels", wheels);
    f.Field("bodyMass", bodyMass);
    f.Field("centerOfMass", centerOfMass);
    f.Field("wheelRadius", wheelRadius);
    f.Field("suspensionRestLength", suspensionRestLength);
    f.Field("suspensionStiffness", suspensionStiffness);
    f.Field("suspensionDamping", suspensionDamping);
    f.Field("suspensionCompression", suspensionCompression);
    f.Field("maxSuspensionTravel", maxSuspensionTravel);
    f.Field("tyreGrip", tyreGrip);
    f.Field("rollInfluence", rollInfluence);
    f.Field("idleRpm", idleRpm);
    f.Field("maxRpm", maxRpm);
    f.Field("peakTorque", peakTorque);
    f.Field("peakTorqueRpm", peakTorqueRpm);
    f.Field("launchRpm", launchRpm);
    f.Field("gearRatios", gearRatios);
    f.Field("reverseRatio", reverseRatio);
    f.Field("finalDrive", finalDrive);
    f.Field("drivetrainEfficiency", drivetrainEfficiency);
    f.Field("shiftUpRpm", shiftUpRpm);
    f.Field("shiftDownRpm", shiftDownRpm);
    f.Field("shiftTime", shiftTime);
    f.Field("brakeForce", brakeForce);
    f.Field("engineBraking", engineBraking);
    f.Field("maxSteerAngle", maxSteerAngle);
    f.Field("steerAcceleration", steerAcceleration);
    f.Field("steerSpeed", steerSpeed);
    f.Field("dragCoefficient", dragCoefficient);
    f.Field("rollingResistance", rollingResistance);
    f.Field("downforce", downforce);
    f.Field("rpmNeedle", rpmNeedle);
    f.Field("kmhNeedle", kmhNeedle);
    f.Field("needleZeroAngle", needleZeroAngle);
    f.Field("needleFullAngle", needleFullAngle);
    f.Field("needleFullRpm", needleFullRpm);
    f.Field("needleFullKmh", needleFullKmh);
}

// A source that is also an Object gets a tracked reference beside the raw pointer, so its
// destruction can be noticed. For any other source the cast gives null and nothing tracks its
// lifetime, so the caller must keep it alive or pass null first.
void VehicleController::SetInputSource(VehicleInputSource* source) {
    source_ = source;
    sourceOwner_ = dynamic_cast<Object*>(source);
}

void VehicleController::SetDashboard(DashboardSink* sink) {
    dashboard_ = sink;
    dashboardOwner_ = dynamic_cast<Object*>(sink);
}

Rigidbody* VehicleController::body() const {
    return body_.Get(node());
}

void VehicleController::OnCreate() {
    // Gauges read idle speed, not zero, before the first physics step has run.
    rpm_ = idleRpm;
}

// Nothing to build here: the next physics step finds sim_ empty and sets the car up.
void VehicleController::OnEnable() {}

void VehicleController::OnDisable() {
    TearDown();
}

void VehicleController::OnDestroy() {
    TearDown();
}

// May be called repeatedly, as disabling and destroying both do; without a simulation it returns
// at once. The action is detached before the reset because the world was given a raw pointer to
// the vehicle that the reset frees.
void VehicleController::TearDown() {
    if (!sim_) return;
    sim_->world.DetachAction(sim_->slot, sim_->vehicle.get());
    sim_.reset();
}

// Returns true only when sim_ matches the current body, which DriveStep relies on. It runs every
// step and is cheap once built. Settings used below, such as mass, suspension and grip, take
// effect at a build, so changing them later does nothing until the next one.
bool VehicleController::EnsureBuilt() {
    Rigidbody* rb = body();
    if (!rb || rb->destroyed()) {
        TearDown();
        return false;
    }
    PhysicsWorld& world = rb->world();
    PhysicsWorldImpl& w = world.impl();
    const int slot = PhysicsWorldImpl::SlotOf(*rb);
    if (slot < 0) {
        TearDown();
        return false;
    }
    // The slot alone does not identify the body; the serial must match too, or the vehicle is
    // rebuilt.
    if (sim_ && sim_->slot == slot && sim_->serial == w.bodies[static_cast<std::size_t>(slot)].serial)
        return true;
    TearDown();

    // The car's body: its mass, a low centre of mass, and smooth rendering between steps.
    rb->mass = bodyMass;
    rb->centerOfMass = centerOfMass;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    // Mass and centre of mass are set before this call, and the body record is read after it,
    // because the wheel positions below depend on the record's centre of mass.
    world.SyncTransforms();
    BodyRecord& b = w.bodies[static_cast<std::size_t>(slot)];
    // Leaves sim_ empty, so the next physics step tries again.
    if (!b.joined) return false;

    sim_ = std::make_unique<VehicleSimulation>(w, slot, b.serial);
    sim_->com = b.com;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionCompression = suspensionCompression;
    tuning.m_suspensionDamping = suspensionDamping;
    // Bullet takes this one in centimetres: 0.25 m becomes 25.
    tuning.m_maxSuspensionTravelCm = maxSuspensionTravel * 100.0f;
    tuning.m_frictionSlip = tyreGrip;
    // The cap applies to each wheel and grows with the mass: 1300 kg gives 52000 N, roughly four
    // times the car's weight under normal gravity.
    tuning.m_maxSuspensionForce = bodyMass * 40.0f;
    sim_->vehicle = std::make_unique<GripVehicle>(tuning, b.rb.get(), &sim_->rays);
    GripVehicle& v = *sim_->vehicle;
    // Right is x, up is y and forward is z. DriveStep reads basis columns 1 and 2 as up and
    // forward to match.
    v.setCoordinateSystem(0, 1, 2);
    for (const VehicleWheel& wheel : wheels) {
        // Wheels hang in the chassis frame, which sits at the centre of mass.
        const btVector3 at = ToBt(wheel.position * b.node->lossyScale() - b.com);
        // The steers flag is stored as Bullet's front-wheel flag, which steeringAngle() later
        // searches for.
        btWheelInfo& info = v.addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRestLength,
                                       wheelRadius, tuning, wheel.steers);
        info.m_rollInfluence = rollInfluence;
        info.m_wheelsDampingRelaxation = suspensionDamping;
        info.m_wheelsDampingCompression = suspensionCompression;
    }
    v.resetSuspension();
    if (v.getNumWheels() > 0)
        sim_->wheelAxes = WheelAxes(v.getWheelInfo(0));  // every wheel hangs the same way
    // Attached last, once the wheels are complete. From here the world refers to the vehicle, so
    // it must be freed through TearDown.
    w.AttachAction(slot, &v);
    wheelbase_ = Wheelbase();
    return true;
}

VehicleController::Controls VehicleController::ReadControls() {
    Controls c;
    // No id means the source is not a tracked object and is used as it is. An id whose reference
    // no longer holds means the object is gone, so the controls stay at zero.
    if (source_ && (!sourceOwner_.Id() || sourceOwner_)) {
        c.pedal = Clamp01(source_->Pedal());
        c.brake = Clamp01(source_->Brake());
        c.steering = std::clamp(source_->Steering(), -1.0f, 1.0f);
    }
    // Clamping already turns infinities into a range end, but NaN passes through it. Left in, a
    // NaN steering value would stay in steer_ for good, since each step adds to the previous one.
    if (!std::isfinite(c.pedal)) c.pedal = 0.0f;
    if (!std::isfinite(c.brake)) c.brake = 0.0f;
    if (!std::isfinite(c.steering)) c.steering = 0.0f;
    return c;
}

// Two parabolas meet at the peak. With the defaults, 900 rpm gives 0.55 x 380 = 209 Nm, 2550 rpm
// is halfway up (u = 0.5) and gives 0.8875 x 380 = about 337 Nm, and 5600 rpm gives 0.9375 x 380 =
// about 356 Nm. At maxRpm torque drops straight to zero, which is what limits the engine. The
// spans are at least 1 to avoid dividing by zero.
float VehicleController::EngineTorque(float engineRpm) const {
    if (engineRpm >= maxRpm || engineRpm <= 0.0f) return 0.0f;
    // Rises from 55 % of the peak at idle, falls to 75 % at the limiter.
    float share;
    if (engineRpm <= peakTorqueRpm) {
        const float span = std::max(peakTorqueRpm - idleRpm, 1.0f);
        const float u = std::clamp((peakTorqueRpm - engineRpm) / span, 0.0f, 1.0f);
        share = 1.0f - 0.45f * u * u;
    } else {
        const float span = std::max(maxRpm - peakTorqueRpm, 1.0f);
        const float u = std::clamp((engineRpm - peakTorqueRpm) / span, 0.0f, 1.0f);
        share = 1.0f - 0.25f * u * u;
    }
    return peakTorque * share;
}

float VehicleController::Wheelbase() const {
    // From the steered axle to the others, along the car.
    float front = 0.0f, rear = 0.0f;
    int fronts = 0, rears = 0;
    for (const VehicleWheel& w : wheels) {
        (w.steers ? front : rear) += w.position.z;
        ++(w.steers ? fronts : rears);
    }
    // Compares the mean z of each group: 1.35 and -1.3 give 2.65 m. A base of 0.1 m or less falls
    // back to the default, as it would leave almost no steering lock at speed.
    const float base = fronts && rears
                           ? std::abs(front / static_cast<float>(fronts) - rear / static_cast<float>(rears))
                           : 0.0f;
    return base > 0.1f ? base : kDefaultWheelbase;
}

float VehicleController::steeringAngle() const {
    if (!sim_ || sim_->vehicle->getNumWheels() == 0) return 0.0f;
    // Steered wheels all get the same angle, so the first one found speaks for the rest.
    for (int i = 0; i < sim_->vehicle->getNumWheels(); ++i)
        if (sim_->vehicle->getWheelInfo(i).m_bIsFrontWheel)
            return sim_->vehicle->getSteeringValue(i) / kDeg2Rad;
    return 0.0f;
}

bool VehicleController::WheelOnGround(int index) const {
    if (!sim_ || index < 0 || index >= sim_->vehicle->getNumWheels()) return false;
    return sim_->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

bool VehicleController::AllWheelsStandOn(int layerMask) const {
    if (!sim_) return false;
    const int n = sim_->vehicle->getNumWheels();
    // A car without wheels stands on nothing, and ground layers are asked for only up to
    // kMaxWheels.
    if (n == 0 || n > VehicleRays::kMaxWheels) return false;
    for (int i = 0; i < n; ++i) {
        const int layer = sim_->rays.groundLayer(i);
        // The negative check comes before the shift, which would be undefined for such a layer. A
        // mask of 4 accepts layer 2 only.
        if (!sim_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact || layer < 0 ||
            !((layerMask >> layer) & 1))
            return false;
    }
    return true;
}

void VehicleController::OnPhysicsStep() {
    if (!EnsureBuilt()) return;
    DriveStep(time().fixedDeltaTime);
}

// Needs a successful EnsureBuilt in the same step, since sim_ and the body are used unchecked.
void VehicleController::DriveStep(float dt) {
    GripVehicle& v = *sim_->vehicle;
    btRigidBody& chassis = *v.getRigidBody();
    Rigidbody& rb = *body();
    const Controls in = ReadControls();
    const glm::vec3 vel = ToGlm(chassis.getLinearVelocity());
    const glm::vec3 fwd = ToGlm(chassis.getWorldTransform().getBasis().getColumn(2));
    const glm::vec3 up = ToGlm(chassis.getWorldTransform().getBasis().getColumn(1));
    const float vFwd = glm::dot(vel, fwd);
    const float speed = glm::length(vel);
    const int topGear = static_cast<int>(gearRatios.size());

    // Direction: holding the brake at a standstill engages reverse; the pedal at a standstill, drive.
    if (gear_ > 0 && in.brake > kPedalDeadZone && in.pedal <= kPedalDeadZone &&
        std::abs(vFwd) < kStandstill) {
        gear_ = -1;
        shiftTimer_ = 0.0f;
    } else if (gear_ < 0 && in.pedal > kPedalDeadZone && std::abs(vFwd) < kStandstill) {
        gear_ = 1;
        shiftTimer_ = 0.0f;
    }
    if (topGear == 0) gear_ = gear_ < 0 ? -1 : 1;
    const bool reverse = gear_ < 0;
    // In reverse the two controls swap roles: the brake accelerates backwards and the pedal slows
    // the car, until it is slow enough for the pedal to engage first gear.
    const float throttle = reverse ? in.brake : in.pedal;
    const float braking = reverse ? in.pedal : in.brake;

    // Engine speed from the wheels, held up by the clutch while pulling away.
    const float ratio =
        reverse
            ? reverseRatio
            : (topGear > 0 ? gearRatios[static_cast<std::size_t>(std::clamp(gear_, 1, topGear) - 1)] : 1.0f);
    // Taken from the car's forward speed, not from wheel spin, so slipping tyres do not raise the
    // revs. At 20 m/s a 0.34 m wheel turns at about 562 rpm; third gear (1.6 x 3.6) makes that
    // about 3235 rpm at the engine.
    const float wheelRpm = std::abs(vFwd) / (kTwoPi * wheelRadius) * 60.0f;
    float engineRpm = wheelRpm * ratio * finalDrive;
    if (gear_ == 1 || reverse) engineRpm = std::max(engineRpm, idleRpm + (launchRpm - idleRpm) * throttle);
    // The upper bound is where EngineTorque returns zero, so drive stops at the limiter in every
    // gear. idleRpm must not exceed maxRpm.
    engineRpm = std::clamp(engineRpm, idleRpm, maxRpm);

    // Automatic gearbox.
    if (shiftTimer_ > 0.0f) {
        shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    } else if (!reverse && topGear > 0) {
        // Changing up needs throttle, so a coasting car holds its gear. The thresholds must lie
        // far enough apart that a shift does not trigger its opposite: up from first at 6300 rpm
        // lands near 4076 in second, well above 2800. The ratio was picked earlier, so the new
        // gear counts from the next step.
        if (engineRpm >= shiftUpRpm && gear_ < topGear && throttle > kPedalDeadZone) {
            ++gear_;
            shiftTimer_ = shiftTime;
        } else if (engineRpm < shiftDownRpm && gear_ > 1) {
            --gear_;
            shiftTimer_ = shiftTime * 0.5f;
        }
    }
    rpm_ = engineRpm;

    // Drive force at the wheels; the brake wins over the pedal.
    float driveForce = 0.0f;
    if (shiftTimer_ <= 0.0f && braking <= kPedalDeadZone && throttle > 0.0f) {
        const float torque = EngineTorque(engineRpm) * throttle;
        // Flooring it from rest in first gives 3000 rpm and about 357 Nm, hence 357 x 3.4 x 3.6 x
        // 0.85 / 0.34 = about 10900 N, shared by the driven wheels.
        driveForce = torque * ratio * finalDrive * drivetrainEfficiency / wheelRadius;
        if (reverse) driveForce = -driveForce;
    }
    int driven = 0;
    for (const VehicleWheel& w : wheels) driven += w.drives ? 1 : 0;
    const int n = v.getNumWheels();
    const float perWheel = static_cast<float>(n > 0 ? n : 1);
    for (int i = 0; i < n; ++i) {
        const VehicleWheel& w = wheels[static_cast<std::size_t>(i)];
        const float engine = w.drives && driven > 0 ? driveForce / static_cast<float>(driven) : 0.0f;
        v.applyEngineForce(engine, i);
        // Brakes, engine braking off the pedal and rolling resistance, as the most impulse the wheel may
        // take.
        float resist = braking * brakeForce / perWheel + rollingResistance / perWheel;
        if (w.drives && driven > 0) resist += (1.0f - throttle) * engineBraking / static_cast<float>(driven);
        // Multiplying by dt turns newtons into the impulse Bullet expects. A wheel under power
        // gets no brake, while undriven wheels keep their rolling resistance. Coasting, a default
        // rear wheel resists with 120 / 4 + 600 / 2 = 330 N.
        v.setBrake(engine != 0.0f ? 0.0f : resist * dt, i);
    }

    // Steering: smoothed, and narrower as the car gets faster, so that full
    // lock asks for the same sideways acceleration at any speed (v^2 / turn
    // radius, the radius being wheelbase / tan(angle)).
    const float step = steerSpeed * dt;
    // Moves at most one step towards the input: at the default rate of 4 per second, centre to
    // full lock takes 0.25 s.
    steer_ += std::clamp(in.steering - steer_, -step, step);
    float lock = maxSteerAngle;
    // Zero speed is skipped to avoid the division. With the defaults the lock starts to narrow at
    // about 5 m/s, and at 20 m/s it is atan(2.65 x 6 / 400), about 2.3 degrees.
    if (const float v2 = vFwd * vFwd; v2 > 0.0f && steerAcceleration > 0.0f)
        lock = std::min(lock, std::atan(wheelbase_ * steerAcceleration / v2) / kDeg2Rad);
    for (int i = 0; i < n; ++i)
        v.setSteeringValue(wheels[static_cast<std::size_t>(i)].steers ? steer_ * lock * kDeg2Rad : 0.0f, i);

    // Air: drag against the motion, downforce into the road.
    if (speed > 0.0f) rb.AddForce(-vel * (dragCoefficient * speed));
    rb.AddForce(-up * (downforce * vFwd * vFwd));
}

namespace {

// A wheel's pose in the chassis frame, as Bullet's wheel transform has it in
// the world (steering about up, then the spin about the axle, on the axes of
// coordinate system 0, 1, 2), without going through the world and back.
void WheelInChassis(const btWheelInfo& w, const btQuaternion& onAxes, glm::vec3& position,
                    glm::quat& rotation) {
    const btVector3 up = -w.m_wheelDirectionCS;
    // Applied from right to left: rest axes, spin, then steering. Spinning before steering lets
    // the axle turn with the wheel; the other way round, a steered wheel would wobble about the
    // unsteered axle.
    rotation = ToGlm(btQuaternion(up, w.m_steering) * btQuaternion(w.m_wheelAxleCS, -w.m_rotation) * onAxes);
    position =
        ToGlm(w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength);
}

}  // namespace

void VehicleController::Update() {
    Rigidbody* rb = body();
    kmh_ = rb ? glm::length(rb->velocity()) * 3.6f : 0.0f;
    // Comes before the sim_ check, so the gauges keep updating when no vehicle is built.
    WriteDashboard();
    if (!sim_) return;
    // Wheel visuals follow the car's node (which may show an interpolated pose).
    const GripVehicle& v = *sim_->vehicle;
    const glm::vec3 scale = node().lossyScale();
    for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
        Node* visual = wheels[static_cast<std::size_t>(i)].visual.get();
        if (!visual) continue;
        glm::vec3 p;
        glm::quat q;
        WheelInChassis(v.getWheelInfo(i), sim_->wheelAxes, p, q);
        // Undoes the build-time conversion (position x scale - centre of mass), giving a point in
        // the node's own unscaled space.
        p = (p + sim_->com) / scale;
        // A direct child takes the pose as it is; a visual placed elsewhere in the tree needs it
        // in world space.
        if (visual->parent() == &node()) {
            visual->SetLocalPositionAndRotation(p, q);
        } else {
            visual->SetPositionAndRotation(node().TransformPoint(p), node().rotation() * q);
        }
    }
}

void VehicleController::WriteDashboard() {
    if (dashboard_ && (!dashboardOwner_.Id() || dashboardOwner_)) dashboard_->SetDashboard(rpm_, kmh_, gear_);
    auto turn = [this](Node* needle, float value, float full) {
        // A full-scale value of zero or less turns the needle off and avoids dividing by zero.
        if (!needle || full <= 0.0f) return;
        // 4000 rpm on the default 8000 rpm gauge is half scale, so -120 degrees. Values past full
        // scale pin the needle at its end.
        const float angle = needleZeroAngle + (needleFullAngle - needleZeroAngle) * Clamp01(value / full);
        needle->SetLocalRotation(Euler(glm::vec3(0.0f, 0.0f, angle)));
    };
    turn(rpmNeedle.get(), rpm_, needleFullRpm);
    turn(kmhNeedle.get(), kmh_, needleFullKmh);
}

}  // namespace zd
