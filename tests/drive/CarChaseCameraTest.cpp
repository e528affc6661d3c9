// The chase camera: the wait for the car, the speed-dependent view, and what
// stops it.

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "CockpitFixture.h"
#include "drive/AutoDriver.h"
#include "drive/CameraShake.h"
#include "drive/CarChaseCamera.h"
#include "drive/CarCrashReaction.h"
#include "drive/DriveCommon.h"
#include "drive/HeadlessDrive.h"
#include "drive/Manager_Game.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/render/Camera.h"

namespace cockpit_test {
namespace {

struct ChaseScene : CockpitScene {
    zd::Node* cameraNode = nullptr;
    zd::Camera* camera = nullptr;
    CarChaseCamera* chase = nullptr;

    explicit ChaseScene(float carYaw = 0.0f, bool withCar = true) {
        if (withCar) MakeCar(carYaw);
        cameraNode = engine->CreateNode("Camera");
        cameraNode->SetPosition({0.0f, 3.0f, -10.0f});
        camera = cameraNode->AddComponent<zd::Camera>();
        chase = cameraNode->AddComponent<CarChaseCamera>();
    }
    float Heading() const { return cameraNode->eulerAngles().y; }
    float Roll() const { return zd::DeltaAngle(0.0f, cameraNode->eulerAngles().z); }
    float HorizontalDistance() const {
        const glm::vec3 d = cameraNode->position() - car->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
};

TEST(CarChaseCamera, WaitsHalfASecondForTheCarAndSetsTheLayerCulling) {
    ChaseScene s;
    s.Run(0.45);
    EXPECT_FALSE(s.chase->playerCar);
    EXPECT_EQ(s.cameraNode->position(), glm::vec3(0.0f, 3.0f, -10.0f));
    EXPECT_FLOAT_EQ(s.camera->fieldOfView, 60.0f);  // untouched before the car is known

    for (int layer = 0; layer < zd::Camera::kLayerCount; ++layer) {
        float expected = 0.0f;
        for (const auto& c : CarChaseCamera::kLayerCulls)
            if (c.layer == layer) expected = c.distance;
        EXPECT_EQ(s.camera->layerCullDistances[static_cast<std::size_t>(layer)], expected)
            << "layer " << layer;
    }
    EXPECT_EQ(s.camera->CullDistanceFor(9), 300.0f);
    EXPECT_EQ(s.camera->CullDistanceFor(0), s.camera->farClipPlane);

    s.Run(0.1);
    EXPECT_EQ(s.chase->playerCar.get(), s.car);
    EXPECT_EQ(s.chase->playerRigid.get(), s.body);
    EXPECT_NE(s.cameraNode->position(), glm::vec3(0.0f, 3.0f, -10.0f));
    EXPECT_NEAR(s.HorizontalDistance(), 6.0f, 1e-3f);
}

TEST(CarChaseCamera, WithoutACarTheCameraStaysWhereTheScenePutIt) {
    ChaseScene s(0.0f, false);
    s.Run(2.0);
    EXPECT_FALSE(s.chase->playerCar);
    EXPECT_EQ(s.cameraNode->position(), glm::vec3(0.0f, 3.0f, -10.0f));
    EXPECT_EQ(s.cameraNode->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(s.log->CountContaining("rror"), 0u);
}

// The car faces 90 degrees (along +x) and holds its velocity for four
// seconds; the camera starts facing 0 degrees. Height is followed at once
// (heightDamping 60 at 60 frames per second), so the camera sits at the
// wanted height: car y + height + bias.
TEST(CarChaseCamera, SpeedShapesTheViewTheHeadingRateTheHeightAndTheRoll) {
    struct Case {
        const char* name;
        glm::vec3 localVelocity;  // x right, z forward of the car
        float fov;
        float headingRate;
        float heightBias;
        float tilt;
        float roll;
        float heading;  // the car's heading, which the camera turns to (unless at rest)
    };
    const Case cases[] = {
        {"at rest", {0, 0, 0}, 50.0f, 0.0f, -1.0f, 0.0f, 0.0f, 90.0f},  // rate 0: keeps its own heading
        {"10/3 forward", {0, 0, 10.0f / 3.0f}, 50.0f + 20.0f / 15.0f, 0.75f, -0.5f, 0.0f, 0.0f, 90.0f},
        {"20/3 forward", {0, 0, 20.0f / 3.0f}, 50.0f + 40.0f / 15.0f, 1.5f, 0.0f, 0.0f, 0.0f, 90.0f},
        {"40/3 forward", {0, 0, 40.0f / 3.0f}, 50.0f + 80.0f / 15.0f, 3.0f, 0.0f, 0.0f, 0.0f, 90.0f},
        {"50 forward", {0, 0, 50.0f}, 70.0f, 3.0f, 0.0f, 0.0f, 0.0f, 90.0f},
        {"80 forward", {0, 0, 80.0f}, 70.0f, 3.0f, 0.0f, 0.0f, 0.0f, 90.0f},
        {"50 to the right", {50.0f, 0, 0}, 70.0f, 3.0f, 0.0f, -35.0f, -10.0f, 90.0f},
        {"50 to the left", {-50.0f, 0, 0}, 70.0f, 3.0f, 0.0f, 35.0f, 10.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChaseScene s(90.0f);
        s.chase->heightDamping = 60.0f;
        s.carVelocity = s.car->TransformDirection(c.localVelocity);
        float lowestRoll = 0.0f;
        int followed = 0;
        for (int i = 0; i < 240; ++i) {
            s.Run(1.0 / 60.0);
            lowestRoll = std::min(lowestRoll, -std::abs(s.Roll()));
            if (s.chase->playerCar) ++followed;
        }
        // Each followed frame closes headingRate / 60 of the gap from 0 to the car's heading.
        const float heading =
            c.heading * (1.0f - std::pow(1.0f - c.headingRate / 60.0f, static_cast<float>(followed)));
        EXPECT_NEAR(s.camera->fieldOfView, c.fov, 1e-3f);
        EXPECT_NEAR(s.chase->rotationDamping, c.headingRate, 1e-4f);
        EXPECT_NEAR(s.cameraNode->position().y - s.car->position().y, s.chase->height + c.heightBias, 1e-3f);
        EXPECT_NEAR(s.chase->tiltAngle, c.tilt, 0.05f);
        EXPECT_NEAR(s.Roll(), c.roll, 0.01f);
        EXPECT_GE(lowestRoll, -10.0f - 1e-3f);  // never past the limit on the way
        EXPECT_NEAR(zd::DeltaAngle(heading, s.Heading()), 0.0f, 0.05f);
        EXPECT_NEAR(s.HorizontalDistance(), 6.0f, 1e-3f);
    }
}

TEST(CarChaseCamera, TurnsAfterTheCarAtTheHeadingRateAlongTheShorterArc) {
    // Car facing 350 degrees at 40/3 units per second; camera facing 10: the
    // first followed frame turns 3/60 of the 20 degree gap the short way.
    ChaseScene s(350.0f);
    s.cameraNode->SetEulerAngles({0.0f, 10.0f, 0.0f});
    s.carVelocity = s.car->forward() * (40.0f / 3.0f);
    int frames = 0;
    while (!s.chase->playerCar && frames < 60) {
        EXPECT_NEAR(zd::DeltaAngle(0.0f, s.Heading()), 10.0f, 1e-4f);
        s.Run(1.0 / 60.0);
        ++frames;
    }
    ASSERT_TRUE(s.chase->playerCar);
    EXPECT_GE(frames, 30);  // not before half a second
    EXPECT_NEAR(zd::DeltaAngle(0.0f, s.Heading()), 10.0f - 20.0f * 3.0f / 60.0f, 1e-3f);
}

TEST(CarChaseCamera, StopsFollowingOnceDisabled) {
    ChaseScene s;
    s.carVelocity = {0.0f, 0.0f, 20.0f};
    s.Run(1.0);
    ASSERT_TRUE(s.chase->playerCar);
    s.chase->SetEnabled(false);
    const glm::vec3 position = s.cameraNode->position();
    const float fov = s.camera->fieldOfView;
    s.carVelocity = {0.0f, 0.0f, 50.0f};
    s.Run(1.0);
    EXPECT_GT(s.car->position().z, 60.0f);
    EXPECT_EQ(s.cameraNode->position(), position);
    EXPECT_EQ(s.camera->fieldOfView, fov);
}

TEST(CarChaseCamera, TheCrashFreezeStopsItThreeSecondsAfterTheContact) {
    ChaseScene s;
    s.engine->Get<zd::PhysicsWorld>().SetLayerName(9, "kocsi");
    s.engine->CreateNode("GameManager")->AddComponent<Manager_Game>();
    auto* crash = s.car->AddComponent<CarCrashReaction>();
    crash->camera1 = s.cameraNode;
    s.carVelocity = {0.0f, 0.0f, 20.0f};
    s.Run(1.0);
    zd::Node* traffic = s.engine->CreateNode("Traffic");
    traffic->layer = 9;
    crash->OnVolumeEnter(*traffic->AddComponent<zd::BoxCollider>());
    s.Run(2.9);
    EXPECT_TRUE(s.chase->enabled());
    s.Run(0.2);
    EXPECT_FALSE(s.chase->enabled());
    EXPECT_EQ(s.engine->time().timeScale, 0.0f);
}

// The camera's next pose the way the camera first worked it out: headings read
// back from rotations as Euler angles, the look-at turned into Euler angles
// again to set the roll.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
Pose EulerAnglePath(const CarChaseCamera& c, const Pose& camera, const Pose& car, float speed, float tilt,
                    float dt) {
    const float wantedHeading = zd::EulerAngles(car.rotation).y;
    const float wantedHeight = car.position.y + c.height + zd::Lerp(-1.0f, 0.0f, speed * 3.0f / 20.0f);
    const float damping =
        c.useSmoothRotation ? zd::Lerp(0.0f, 3.0f, speed * 3.0f / 40.0f) : c.rotationDamping;
    const float heading = zd::LerpAngle(zd::EulerAngles(camera.rotation).y, wantedHeading, damping * dt);
    Pose next;
    next.position = car.position -
                    (zd::AngleAxis(heading, {0.0f, 1.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f)) * c.distance;
    next.position.y = zd::Lerp(camera.position.y, wantedHeight, c.heightDamping * dt);
    const glm::vec3 look = car.position + glm::vec3(0.0f, c.heightOffset, 0.0f) - next.position;
    const glm::quat facing = glm::dot(look, look) < 1e-12f ? camera.rotation : zd::LookRotation(look);
    const glm::vec3 angles = zd::EulerAngles(facing);
    next.rotation = zd::Euler(angles.x, angles.y, zd::Clamp(tilt, -10.0f, 10.0f));
    return next;
}

// Twenty seconds of the race scene with the self-driving car weaving from
// one side of the road to the other as its speed builds up, recorded frame
// by frame, then followed again by the Euler-angle path from the same start:
// the two stay within a small tolerance all the way.
TEST(CarChaseCamera, FollowsARecordedDriveAsTheEulerAnglePathDoes) {
    zd::CapturedLog* log = nullptr;
    auto engine = zd::test::EngineBuilder().Log(log).Seed(7u).Online().Social().Make();
    ASSERT_TRUE(BeginHeadlessDrive(*engine, {}));
    zd::Node* car = engine->FindWithTag(kCarTag);
    auto* chase = engine->FindComponent<CarChaseCamera>();
    ASSERT_TRUE(car && chase);
    auto* driver = car->GetComponent<AutoDriver>();
    ASSERT_TRUE(driver);
    // A crash shakes the camera after the chase camera has placed it; the
    // shake's offset is taken out of what is compared.
    const auto* shake = chase->GetComponent<CameraShake>();
    auto shaken = [&] { return shake ? shake->offset() : glm::vec3(0.0f); };
    struct Frame {
        Pose car;
        Pose camera;
        float speed, tilt, dt;
        bool following;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 20 * 60; ++i) {
        if (i % 180 == 0) driver->lanes = {i % 360 == 0 ? -4.0f : 4.0f};  // a lane change every 3 s
        engine->Tick();
        const zd::Rigidbody* body = chase->playerRigid.get();
        frames.push_back({{car->position(), car->rotation()},
                          {chase->node().position() - shaken(), chase->node().rotation()},
                          body ? glm::length(body->velocity()) : 0.0f,
                          chase->tiltAngle,
                          engine->time().deltaTime,
                          chase->playerCar && chase->enabled()});
    }
    std::size_t first = 1;
    while (first < frames.size() && !frames[first].following) ++first;
    ASSERT_LT(first, frames.size() / 4) << "the camera never took the car";

    Pose reference = frames[first - 1].camera;
    float headingSwing = 0.0f;
    int compared = 0;
    for (std::size_t i = first; i < frames.size() && frames[i].following; ++i) {
        const Frame& f = frames[i];
        reference = EulerAnglePath(*chase, reference, f.car, f.speed, f.tilt, f.dt);
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_LT(glm::length(f.camera.position - reference.position), 2e-4f);
        ASSERT_LT(zd::Angle(f.camera.rotation, reference.rotation), 2e-3f);  // degrees
        headingSwing =
            std::max(headingSwing, std::abs(zd::DeltaAngle(0.0f, zd::EulerAngles(f.camera.rotation).y)));
        ++compared;
    }
    EXPECT_GT(compared, 600);
    EXPECT_GT(headingSwing, 0.5f) << "the drive should turn the camera";
    EXPECT_EQ(log->CountAt(zd::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace cockpit_test
