#pragma once
// A bare drive scene for the camera, dashboard, pedal and scenery
// behaviours: an engine at 60 frames per second with physics on fixed 0.02 s
// steps, the player's layer named, and a car tagged "kocsi" whose speed the
// test holds (no gravity, nothing to hit).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"

namespace cockpit_test {

inline constexpr int kPlayerLayer = 8;

inline std::unique_ptr<zd::Engine> MakeEngine(zd::CapturedLog*& log, double frameTime = 1.0 / 60.0) {
    auto engine = zd::test::EngineBuilder().FrameTime(frameTime).Log(log).Make();
    engine->Get<zd::PhysicsWorld>().SetLayerName(kPlayerLayer, "Player");
    return engine;
}

struct CockpitScene {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;
    zd::Node* car = nullptr;
    zd::Rigidbody* body = nullptr;
    glm::vec3 carVelocity{0.0f};  // held at every frame by Run
    double frameTime;

    explicit CockpitScene(double frame = 1.0 / 60.0) : engine(MakeEngine(log, frame)), frameTime(frame) {}

    zd::Node* MakeCar(float yawDegrees = 0.0f) {
        car = engine->CreateNode("Car");
        car->tag = "kocsi";
        car->layer = kPlayerLayer;
        car->SetEulerAngles({0.0f, yawDegrees, 0.0f});
        body = car->AddComponent<zd::Rigidbody>();
        body->useGravity = false;
        car->AddComponent<zd::BoxCollider>()->size = {1.8f, 0.8f, 4.3f};
        return car;
    }

    // Runs whole frames for `seconds` of game time, holding the car's velocity.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / frameTime + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (body) body->SetVelocity(carVelocity);
            engine->Tick();
        }
    }
};

}  // namespace cockpit_test
