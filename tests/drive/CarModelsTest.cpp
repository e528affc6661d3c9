// The cars as players see them: every race's car and every traffic car is
// a model with a body (cabin, glass and lights in it), four wheels the size
// of the vehicle's and a soft shadow; the player's wheels steer and spin.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TestEngine.h"
#include "drive/DriveSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetSource.h"
#include "platform/data/SceneLoader.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Reachability.h"

namespace {

const char* const kWheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

struct CarModels : ::testing::Test {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;

    void SetUp() override {
        engine = zd::test::EngineBuilder().Log(log).Online().Make();
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder()));
    }

    // A car's drawn parts under `model` (its body drawn by `bodyNode`), checked
    // against a vehicle's wheels of `wheelRadius`.
    void ExpectCarModel(const zd::Node& model, const char* bodyNode, float wheelRadius) {
        const zd::Node* bodyAt = model.Find(bodyNode);
        const auto* body = bodyAt ? bodyAt->GetComponent<zd::MeshRenderer>() : nullptr;
        ASSERT_NE(body, nullptr);
        const zd::MeshAsset* mesh = body->meshData();
        ASSERT_NE(mesh, nullptr) << body->meshAsset.name;
        for (const char* material : {"paint", "glass", "headlight", "taillight", "trim"})
            EXPECT_NE(mesh->FindMaterial(material), nullptr)
                << body->meshAsset.name << " has no " << material;
        EXPECT_GT(mesh->FindMaterial("headlight")->emission.x, 0.0f) << "lights glow";
        EXPECT_GT(mesh->extents().z, 1.5f) << "a car is longer than it is wide";
        EXPECT_GT(mesh->extents().z, mesh->extents().x);
        for (const char* name : kWheels) {
            SCOPED_TRACE(name);
            const zd::Node* wheel = model.Find(name);
            ASSERT_NE(wheel, nullptr);
            const zd::MeshAsset* w = wheel->GetComponent<zd::MeshRenderer>()->meshData();
            ASSERT_NE(w, nullptr);
            EXPECT_NEAR(glm::length(w->center()), 0.0f, 0.02f) << "a wheel turns about its own centre";
            EXPECT_NEAR(w->extents().y, wheelRadius, 0.01f) << "the drawn wheel is the vehicle's";
            EXPECT_NEAR(w->extents().z, wheelRadius, 0.01f);
        }
        const zd::Node* shadow = model.Find("Shadow");
        ASSERT_NE(shadow, nullptr);
        const zd::MeshAsset* s = shadow->GetComponent<zd::MeshRenderer>()->meshData();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->firstBlendSurface(), 0u) << "the shadow is see-through";
    }
};

TEST_F(CarModels, EveryRaceCarAndTrafficCarIsAWholeCarModel) {
    for (const char* race : {"RaceCar2", "RaceCar3", "RaceCar4", "RaceCar5", "RaceCar6"}) {
        SCOPED_TRACE(race);
        ASSERT_TRUE(engine->LoadSceneNow(race));
        zd::Node* car = engine->FindWithTag("kocsi");
        ASSERT_NE(car, nullptr);
        ExpectCarModel(*car, "Body", car->GetComponent<zd::VehicleController>()->wheelRadius);
    }
    for (const char* traffic : {"TrafficLeft", "TrafficCenter", "TrafficRight", "TrafficLeft2",
                                "TrafficCenter2", "TrafficRight2"}) {
        SCOPED_TRACE(traffic);
        zd::Template* t = zd::LoadTemplate(*engine, std::string("templates/drive/") + traffic + ".json");
        ASSERT_NE(t, nullptr);
        const zd::Node* model = t->root().Find("Body/Model");
        ASSERT_NE(model, nullptr);
        ExpectCarModel(*model->parent(), "Model", zd::VehicleController().wheelRadius);
    }
    EXPECT_EQ(log->CountAt(zd::LogLevel::Error), 0u);
}

// Front wheels turn with the steering and every wheel spins with the road
// speed; the car's own node stays the one the physics moves.
TEST_F(CarModels, ThePlayersWheelsSteerAndSpinWithTheVehicle) {
    ASSERT_TRUE(engine->LoadSceneNow("RaceCar2"));
    zd::Node* car = engine->FindWithTag("kocsi");
    ASSERT_NE(car, nullptr);
    engine->RunFrames(2);  // past the scene's own wiring of the pedal
    zd::ScriptedVehicleInput input;
    input.pedal = 1.0f;
    input.steering = 0.6f;
    car->GetComponent<zd::VehicleController>()->SetInputSource(&input);
    engine->RunFrames(60);

    // Each wheel's turn as seen from the car: its axle's heading (steering; the
    // spin about the axle leaves the axle where it is) and the spin.
    auto relative = [&](const char* name) {
        return zd::Inverse(car->rotation()) * car->Find(name)->rotation();
    };
    auto yaw = [](glm::quat q) {
        const glm::vec3 axle = q * glm::vec3(1.0f, 0.0f, 0.0f);
        return std::atan2(-axle.z, axle.x) * 57.29578f;
    };
    EXPECT_GT(yaw(relative("WheelFL")), 2.0f) << "steering right turns the front wheels right";
    EXPECT_GT(yaw(relative("WheelFR")), 2.0f);
    EXPECT_NEAR(yaw(relative("WheelRL")), 0.0f, 0.5f) << "rear wheels do not steer";

    const glm::quat before = relative("WheelRR");
    engine->RunFrames(3);
    const glm::quat after = relative("WheelRR");
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.9999f) << "a rolling wheel spins from frame to frame";
    const glm::vec3 hub = car->InverseTransformPoint(car->Find("WheelRR")->position());
    EXPECT_NEAR(hub.x, 0.8f, 0.05f) << "the wheel hangs where the vehicle's wheel is";
    EXPECT_LT(hub.y, -0.2f);
}

}  // namespace
