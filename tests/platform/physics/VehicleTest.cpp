#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/Vehicle.h"

namespace zd::test {
namespace {

// Records what the car writes to its dashboard.
class DashboardLog final : public DashboardSink {
  public:
    void SetDashboard(float rpm, float kmh, int gear) override {
        lastRpm = rpm;
        lastKmh = kmh;
        lastGear = gear;
        ++writes;
    }
    float lastRpm = 0.0f;
    float lastKmh = 0.0f;
    int lastGear = 0;
    int writes = 0;
};

// A long flat road along +z and a car at rest on it, driven by a script.
struct DriveScene {
    Engine engine{StepPerFrame()};
    ScriptedVehicleInput input;
    DashboardLog dashboard;
    Node* car = nullptr;
    Rigidbody* body = nullptr;
    VehicleController* vehicle = nullptr;

    DriveScene() {
        Node* road = engine.CreateNode("road");
        road->SetPosition({0, -0.5f, 4000});
        road->AddComponent<BoxCollider>()->size = {60, 1, 8400};
        car = engine.CreateNode("car");
        car->SetPosition({0, 0.75f, 0});
        auto* shell = car->AddComponent<BoxCollider>();
        shell->center = {0, 0.15f, 0};
        shell->size = {1.8f, 0.8f, 4.3f};
        body = car->AddComponent<Rigidbody>();
        vehicle = car->AddComponent<VehicleController>();
        vehicle->SetInputSource(&input);
        vehicle->SetDashboard(&dashboard);
    }
    float speed() const { return glm::length(body->velocity()); }
    // Yaw in degrees, negative to the left.
    float heading() const {
        const glm::vec3 f = car->forward();
        return std::atan2(f.x, f.z) * 57.2957795f;
    }
};

// What each wheel stood on at the last step, by layer: the road's layer as it
// is now, and nothing once the car is lifted off.
TEST(Vehicle, TheWheelsKnowTheLayerTheyStandOn) {
    DriveScene s;
    Node* road = s.engine.Find("road");
    ASSERT_NE(road, nullptr);
    s.engine.RunFrames(60);
    EXPECT_TRUE(s.vehicle->AllWheelsStandOn(1 << 0));
    EXPECT_FALSE(s.vehicle->AllWheelsStandOn(~(1 << 0)));
    road->layer = 9;
    s.engine.RunFrames(1);
    EXPECT_TRUE(s.vehicle->AllWheelsStandOn(1 << 9));
    EXPECT_FALSE(s.vehicle->AllWheelsStandOn(1 << 0));
    s.car->SetPosition({0, 50, 0});
    s.engine.RunFrames(1);
    EXPECT_FALSE(s.vehicle->AllWheelsStandOn(-1));
}

TEST(Vehicle, SettlesAtRestOnItsWheels) {
    DriveScene s;
    s.engine.RunFrames(150);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.vehicle->WheelOnGround(i)) << i;
    EXPECT_LT(s.speed(), 0.02f);
    EXPECT_NEAR(s.car->position().y, 0.68f, 0.05f);
    EXPECT_LT(Angle(s.car->up(), {0, 1, 0}), 0.5f);
    EXPECT_EQ(s.dashboard.lastGear, 1);
    EXPECT_EQ(s.dashboard.writes, 150);
}

// Full pedal from rest: 100 km/h within 3 to 8 s, shifting up on the way,
// with the dashboard's km/h the body's speed times 3.6.
TEST(Vehicle, AcceleratesToHundredInTheBandAndShiftsUp) {
    DriveScene s;
    s.engine.RunFrames(50);
    s.input.pedal = 1.0f;
    int highestGear = 1;
    int frames = 0;
    while (s.dashboard.lastKmh < 100.0f && frames < 600) {
        s.engine.Tick();
        ++frames;
        highestGear = std::max(highestGear, s.dashboard.lastGear);
        ASSERT_NEAR(s.dashboard.lastKmh, s.speed() * 3.6f, 0.01f * s.speed() * 3.6f + 1e-4f);
    }
    const float seconds = static_cast<float>(frames) * 0.02f;
    EXPECT_GE(seconds, 3.0f);
    EXPECT_LE(seconds, 8.0f);
    EXPECT_GE(highestGear, 2);
    EXPECT_GT(s.dashboard.lastRpm, 1000.0f);
    EXPECT_LT(s.dashboard.lastRpm, 7000.0f);
    // Straight on, with the wheel centred: no drift sideways, no turn.
    EXPECT_LT(std::abs(s.car->position().x), 0.05f);
    EXPECT_LT(std::abs(s.heading()), 0.5f);
}

// Held flat out: a top speed in the band, stable (upright, straight, all wheels down).
TEST(Vehicle, TopSpeedInTheBandAndStable) {
    DriveScene s;
    s.input.pedal = 1.0f;
    float maxRoll = 0.0f;
    for (int i = 0; i < 3000; ++i) {  // 60 s
        s.engine.Tick();
        maxRoll = std::max(maxRoll, Angle(s.car->up(), {0, 1, 0}));
    }
    const float kmh = s.dashboard.lastKmh;
    EXPECT_GE(kmh, 180.0f);
    EXPECT_LE(kmh, 260.0f);
    EXPECT_LT(maxRoll, 3.0f);
    EXPECT_LT(std::abs(s.car->position().x), 0.2f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.vehicle->WheelOnGround(i)) << i;
    // Off the pedal and on the brake it stops again (and then, brake still held, backs away in reverse).
    s.input.pedal = 0.0f;
    s.input.brake = 1.0f;
    int frames = 0;
    while (s.body->localVelocity().z > 0.5f && frames < 1000) {
        s.engine.Tick();
        ++frames;
    }
    EXPECT_LT(frames, 600);  // under 12 s from top speed
    EXPECT_GT(frames, 250);  // and not at once
}

TEST(Vehicle, FullLeftForASecondTurnsLeft) {
    DriveScene s;
    s.input.pedal = 1.0f;
    s.engine.RunFrames(150);  // about 50 km/h
    const glm::vec3 before = s.car->position();
    s.input.steering = -1.0f;
    s.engine.RunFrames(50);
    EXPECT_LT(s.heading(), -10.0f);  // negative yaw: turned towards -x, the left
    EXPECT_LT(s.car->position().x, before.x - 0.5f);
    EXPECT_LT(s.vehicle->steeringAngle(), 0.0f);
    EXPECT_LT(Angle(s.car->up(), {0, 1, 0}), 10.0f);
    // And right.
    s.input.steering = 1.0f;
    s.engine.RunFrames(100);
    EXPECT_GT(s.heading(), 0.0f);
}

// Wheel nodes under the car follow the simulated wheels: at their hanging
// point, down by the suspension, front ones turned by the steering, all
// spinning as the car rolls; and the wheels still report the ground.
TEST(Vehicle, WheelVisualsHangSteerAndSpinWithTheWheels) {
    DriveScene s;
    Node* visuals[4] = {};
    for (int i = 0; i < 4; ++i) {
        visuals[i] = s.engine.CreateNode("wheel", s.car);
        s.vehicle->wheels[static_cast<std::size_t>(i)].visual = visuals[i];
    }
    s.input.pedal = 0.6f;
    s.input.steering = -0.5f;
    s.engine.RunFrames(120);
    const glm::vec3 upBefore = visuals[2]->localRotation() * glm::vec3(0, 1, 0);
    s.engine.RunFrames(5);
    ASSERT_GT(s.speed(), 5.0f);
    ASSERT_LT(s.vehicle->steeringAngle(), -1.0f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const VehicleWheel& wheel = s.vehicle->wheels[static_cast<std::size_t>(i)];
        EXPECT_TRUE(s.vehicle->WheelOnGround(i));
        const glm::vec3 p = visuals[i]->localPosition();
        EXPECT_NEAR(p.x, wheel.position.x, 1e-4f);
        EXPECT_NEAR(p.z, wheel.position.z, 1e-4f);
        EXPECT_LT(p.y, wheel.position.y - 0.05f);
        EXPECT_GT(p.y, wheel.position.y - s.vehicle->suspensionRestLength - s.vehicle->maxSuspensionTravel);
        // The axle's heading is the wheel's steering angle; spinning does not move it.
        const glm::vec3 axle = visuals[i]->localRotation() * glm::vec3(1, 0, 0);
        const float heading = std::atan2(-axle.z, axle.x) * 57.2957795f;
        EXPECT_NEAR(heading, wheel.steers ? s.vehicle->steeringAngle() : 0.0f, 0.01f);
        EXPECT_NEAR(axle.y, 0.0f, 1e-4f);
    }
    const glm::vec3 upAfter = visuals[2]->localRotation() * glm::vec3(0, 1, 0);
    EXPECT_GT(Angle(upBefore, upAfter), 10.0f) << "a rolling wheel spins";
}

TEST(Vehicle, ReverseWhenTheBrakeIsHeldAtAStandstill) {
    DriveScene s;
    s.engine.RunFrames(50);
    s.input.brake = 1.0f;
    s.engine.RunFrames(150);
    EXPECT_EQ(s.dashboard.lastGear, -1);
    EXPECT_LT(s.body->localVelocity().z, -1.0f);
    EXPECT_LT(s.car->position().z, -1.0f);
    // The pedal brakes it and, at a standstill, puts it back into drive.
    s.input.brake = 0.0f;
    s.input.pedal = 1.0f;
    s.engine.RunFrames(150);
    EXPECT_EQ(s.dashboard.lastGear >= 1, true);
    EXPECT_GT(s.body->localVelocity().z, 1.0f);
}

// The crash reaction freezes position y and rotation x: the car holds its height and pitch.
TEST(Vehicle, ObeysConstraintFlags) {
    DriveScene s;
    s.input.pedal = 1.0f;
    s.engine.RunFrames(200);
    s.body->constraints = FreezeFlags::FreezePositionY | FreezeFlags::FreezeRotationX;
    s.engine.Tick();
    const float height = s.car->position().y;
    const float pitch = s.car->eulerAngles().x;
    s.input.pedal = 0.0f;
    s.input.brake = 1.0f;  // hard braking pitches a free car forward
    for (int i = 0; i < 150; ++i) {
        s.engine.Tick();
        ASSERT_EQ(s.car->position().y, height) << i;
        ASSERT_NEAR(s.car->eulerAngles().x, pitch, 1e-3f) << i;
    }
    // Lifted off the road with y frozen, it hangs there.
    s.body->constraints = FreezeFlags::FreezePositionY;
    s.car->SetPosition(s.car->position() + glm::vec3(0, 5, 0));
    s.engine.RunFrames(50);
    EXPECT_EQ(s.car->position().y, height + 5.0f);
}

TEST(Vehicle, GaugeNeedlesTurn) {
    DriveScene s;
    Node* rpmNeedle = s.engine.CreateNode("rpmNeedle");
    Node* kmhNeedle = s.engine.CreateNode("kmhNeedle");
    s.vehicle->rpmNeedle = rpmNeedle;
    s.vehicle->kmhNeedle = kmhNeedle;
    s.input.pedal = 1.0f;
    s.engine.RunFrames(200);
    const float kmh = s.dashboard.lastKmh;
    const float expected =
        s.vehicle->needleZeroAngle +
        (s.vehicle->needleFullAngle - s.vehicle->needleZeroAngle) * kmh / s.vehicle->needleFullKmh;
    const float got = kmhNeedle->localEulerAngles().z;
    EXPECT_NEAR(std::fmod(got - expected + 720.0f, 360.0f), 0.0f, 0.05f);
    EXPECT_NE(rpmNeedle->localRotation(), glm::quat(1, 0, 0, 0));
}

// Ten seconds of scripted driving: throttle, steering both ways, braking.
void ScriptedDrive(DriveScene& s) {
    for (int frame = 0; frame < 500; ++frame) {
        const float t = static_cast<float>(frame) * 0.02f;
        s.input.pedal = t < 6.0f ? 1.0f : 0.3f;
        s.input.steering = t > 2.0f && t < 4.0f ? -0.6f : (t > 4.5f && t < 5.5f ? 0.8f : 0.0f);
        s.input.brake = t > 8.0f ? 0.7f : 0.0f;
        if (t > 8.0f) s.input.pedal = 0.0f;
        s.engine.Tick();
    }
}

struct PoseBits {
    std::uint32_t v[7];
    friend bool operator==(const PoseBits&, const PoseBits&) = default;
};

PoseBits Bits(const DriveScene& s) {
    const glm::vec3 p = s.car->position();
    const glm::quat q = s.car->rotation();
    const float f[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    PoseBits b;
    std::memcpy(b.v, f, sizeof f);
    return b;
}

TEST(Vehicle, SameScriptSameTrajectoryToTheLastBit) {
    PoseBits first, second;
    {
        DriveScene s;
        ScriptedDrive(s);
        first = Bits(s);
        EXPECT_GT(s.car->position().z, 50.0f);  // it did go somewhere
        EXPECT_GT(std::abs(s.car->position().x), 1.0f);
    }
    {
        DriveScene s;
        ScriptedDrive(s);
        second = Bits(s);
    }
    EXPECT_EQ(first, second);

    // And in another process, from a fresh start.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PoseBits bits{};
        {
            DriveScene s;
            ScriptedDrive(s);
            bits = Bits(s);
        }
        const ssize_t wrote = write(fds[1], &bits, sizeof bits);
        close(fds[1]);
        _exit(wrote == static_cast<ssize_t>(sizeof bits) ? 0 : 1);
    }
    close(fds[1]);
    PoseBits fromChild{};
    const ssize_t got = read(fds[0], &fromChild, sizeof fromChild);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof fromChild));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(first, fromChild);
}

// The car's rays ignore trigger volumes over the road and colliders on layers kept apart from its own.
TEST(Vehicle, WheelsIgnoreTriggersAndPartedLayers) {
    DriveScene s;
    Node* volume = s.engine.CreateNode("volume");
    volume->SetPosition({0, 0.1f, 20});  // a slab 0.2 high on the road
    auto* trig = volume->AddComponent<BoxCollider>();
    trig->isTrigger = true;
    trig->size = {10, 0.2f, 20};
    Node* ghostDeck = s.engine.CreateNode("ghostDeck");
    ghostDeck->layer = 12;
    ghostDeck->SetPosition({0, 0.1f, 60});
    ghostDeck->AddComponent<BoxCollider>()->size = {10, 0.2f, 20};
    s.car->layer = 8;
    s.engine.Get<PhysicsWorld>().SetLayerCollision(8, 12, false);
    s.engine.RunFrames(50);  // settled on its wheels
    s.input.pedal = 0.5f;
    float highest = 0.0f;
    while (s.car->position().z < 80.0f && s.engine.time().frameCount < 2000) {
        s.engine.Tick();
        highest = std::max(highest, s.car->position().y);
    }
    EXPECT_GT(s.car->position().z, 80.0f);
    EXPECT_LT(highest, 0.70f);  // never climbed onto the volume or the parted deck
}

}  // namespace
}  // namespace zd::test
