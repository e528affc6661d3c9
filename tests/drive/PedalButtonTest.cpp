// The on-screen pedal: pressed and released through the pointer, rising and
// falling at its sensitivity, and driving and steering the player's car.

#include <gtest/gtest.h>

#include "CockpitFixture.h"
#include "drive/PedalButton.h"
#include "platform/core/Input.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectTransform.h"

namespace cockpit_test {
namespace {

// The 1280 x 720 screen's centre holds the 100 x 100 pedal.
constexpr glm::vec2 kOnPedal{640.0f, 360.0f};
constexpr glm::vec2 kBesidePedal{100.0f, 100.0f};

struct PedalScene : CockpitScene {
    zd::Node* pedalNode = nullptr;
    PedalButton* pedal = nullptr;

    PedalScene() {
        zd::Node* canvas = engine->CreateNode("Canvas");
        canvas->AddComponent<zd::Canvas>();
        canvas->AddComponent<zd::RectTransform>();
        pedalNode = engine->CreateNode("Pedal", canvas);
        pedalNode->AddComponent<zd::RectTransform>();
        pedalNode->AddComponent<zd::Image>();
        pedal = pedalNode->AddComponent<PedalButton>();
    }
    void Finger(int id, bool down, glm::vec2 at) { engine->input().SetFinger(id, down, at); }
    void Frames(int n) { engine->RunFrames(n); }
};

TEST(PedalButton, RisesToPoint3In0point1SecondsAndFallsBackAtTheSameRate) {
    PedalScene s;
    s.Frames(2);
    s.Finger(0, true, kOnPedal);
    s.Frames(6);
    EXPECT_TRUE(s.pedal->pressing);
    EXPECT_NEAR(s.pedal->input, 0.3f, 1e-5f);

    s.Finger(0, false, kOnPedal);
    s.Frames(3);
    EXPECT_FALSE(s.pedal->pressing);
    EXPECT_NEAR(s.pedal->input, 0.15f, 1e-5f);
    s.Frames(3);
    EXPECT_NEAR(s.pedal->input, 0.0f, 1e-5f);
    s.Frames(5);
    EXPECT_EQ(s.pedal->input, 0.0f);  // held at 0, not below

    s.Finger(0, true, kOnPedal);
    s.Frames(30);
    EXPECT_EQ(s.pedal->input, 1.0f);  // floored after a third of a second and held at 1
}

TEST(PedalButton, OnlyAPressThatBeganOnItHoldsItUntilThatPointerComesUp) {
    PedalScene s;
    s.Frames(1);
    s.Finger(0, true, kBesidePedal);  // down beside it, then slid onto it: no press
    s.Frames(1);
    s.Finger(0, true, kOnPedal);
    s.Frames(3);
    EXPECT_FALSE(s.pedal->pressing);
    EXPECT_EQ(s.pedal->input, 0.0f);
    s.Finger(0, false, kOnPedal);
    s.Frames(1);

    s.Finger(0, true, kOnPedal);  // pressed, then slid off: still held
    s.Frames(1);
    s.Finger(0, true, kBesidePedal);
    s.Frames(2);
    EXPECT_TRUE(s.pedal->pressing);
    s.Finger(1, true, kBesidePedal);  // another finger coming and going changes nothing
    s.Frames(1);
    s.Finger(1, false, kBesidePedal);
    s.Frames(1);
    EXPECT_TRUE(s.pedal->pressing);
    s.Finger(0, false, kBesidePedal);  // the holding finger lifted away from the button
    s.Frames(1);
    EXPECT_FALSE(s.pedal->pressing);
}

TEST(PedalButton, AButtonTakenAwayMidPressLetsThePedalGo) {
    PedalScene s;
    s.Frames(1);
    s.Finger(0, true, kOnPedal);
    s.Frames(10);
    ASSERT_GT(s.pedal->input, 0.4f);
    s.pedalNode->SetActive(false);  // e.g. the results panel hides the driving controls
    EXPECT_FALSE(s.pedal->pressing);
    EXPECT_EQ(s.pedal->input, 0.0f);
    s.Finger(0, false, kOnPedal);
    s.Frames(1);
    s.pedalNode->SetActive(true);
    s.Frames(5);
    EXPECT_FALSE(s.pedal->pressing);
    EXPECT_EQ(s.pedal->input, 0.0f);

    // A pressed button made non-interactable does not take a new press.
    auto* button = s.pedalNode->AddComponent<zd::Button>();
    button->interactable = false;
    s.Finger(0, true, kOnPedal);
    s.Frames(3);
    EXPECT_FALSE(s.pedal->pressing);
    s.Finger(0, false, kOnPedal);
    s.Frames(1);

    // Leaving the application lets go as well.
    button->interactable = true;
    s.Finger(0, true, kOnPedal);
    s.Frames(3);
    ASSERT_TRUE(s.pedal->pressing);
    s.engine->NotifyAppPause(true);
    EXPECT_FALSE(s.pedal->pressing);
}

// The desktop's accelerator keys hold the pedal like a finger on it; the
// other keys leave it alone, and a key and a finger together are one press.
TEST(PedalButton, AnAcceleratorKeyHeldPressesItLikeAFinger) {
    const struct {
        zd::KeyCode key;
        bool presses;
    } cases[] = {{zd::KeyCode::UpArrow, true}, {zd::KeyCode::W, true},
                 {zd::KeyCode::Space, true},   {zd::KeyCode::DownArrow, false},
                 {zd::KeyCode::S, false},      {zd::KeyCode::LeftArrow, false},
                 {zd::KeyCode::D, false},      {zd::KeyCode::Escape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        PedalScene s;
        s.Frames(1);
        s.engine->input().SetKey(c.key, true);
        s.Frames(6);
        EXPECT_EQ(s.pedal->keyHeld, c.presses);
        EXPECT_FALSE(s.pedal->pressing) << "no pointer is holding it";
        EXPECT_NEAR(s.pedal->input, c.presses ? 0.3f : 0.0f, 1e-5f);
        s.engine->input().SetKey(c.key, false);
        s.Frames(3);
        EXPECT_NEAR(s.pedal->input, c.presses ? 0.15f : 0.0f, 1e-5f);
    }

    PedalScene s;
    s.Frames(1);
    s.engine->input().SetKey(zd::KeyCode::Space, true);
    s.Finger(0, true, kOnPedal);
    s.Frames(3);
    s.engine->input().SetKey(zd::KeyCode::Space, false);  // the finger keeps it down
    s.Frames(3);
    EXPECT_NEAR(s.pedal->input, 0.3f, 1e-5f);
    s.pedalNode->SetActive(false);  // hidden with the key held: let go at once
    EXPECT_EQ(s.pedal->input, 0.0f);
    EXPECT_FALSE(s.pedal->keyHeld);
}

TEST(PedalButton, SteersByTheDevicesSidewaysTilt) {
    PedalScene s;
    const struct {
        float tilt;
        float steering;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {-0.25f, -0.5f}, {0.5f, 1.0f}, {0.9f, 1.0f}, {-0.7f, -1.0f}};
    for (const auto& c : cases) {
        s.engine->input().SetAcceleration({c.tilt, 0.0f, -0.9f});
        EXPECT_FLOAT_EQ(s.pedal->Steering(), c.steering) << "tilt " << c.tilt;
    }
}

// A real car on a road: the pedal plugs itself in, the held pedal drives it
// and the tilt turns its wheels.
TEST(PedalButton, DrivesAndSteersThePlayersCar) {
    PedalScene s;
    zd::Node* road = s.engine->CreateNode("Road");
    road->SetPosition({0.0f, -0.5f, 500.0f});
    road->AddComponent<zd::BoxCollider>()->size = {60.0f, 1.0f, 1200.0f};
    s.MakeCar();
    s.car->SetPosition({0.0f, 0.75f, 0.0f});
    s.body->useGravity = true;
    auto* vehicle = s.car->AddComponent<zd::VehicleController>();
    s.Frames(60);  // settle on the wheels
    EXPECT_LT(glm::length(s.body->velocity()), 0.1f);

    s.Finger(0, true, kOnPedal);
    s.Frames(120);
    EXPECT_GT(s.body->velocity().z, 5.0f);
    EXPECT_GT(vehicle->kmh(), 18.0f);

    s.engine->input().SetAcceleration({0.5f, 0.0f, -0.85f});
    s.Frames(30);
    EXPECT_GT(vehicle->steeringAngle(), 1.0f);  // tilted right: wheels turned right
    s.engine->input().SetAcceleration({-0.5f, 0.0f, -0.85f});
    s.Frames(60);
    EXPECT_LT(vehicle->steeringAngle(), -1.0f);
}

// Another driver sitting on the car (a self-driving controller, a test's
// cruise control; here one that never presses) keeps the car whether it plugged in before or after the
// pedal started.
struct CarDriver final : zd::Behaviour, zd::VehicleInputSource {
    ZD_COMPONENT(CarDriver)
  public:
    float Pedal() override { return 0.0f; }
    float Steering() override { return 0.0f; }
};
ZD_DEFINE_COMPONENT(CarDriver)

TEST(PedalButton, LeavesTheCarToADriverOnTheCarItself) {
    for (const bool driverFirst : {true, false}) {
        SCOPED_TRACE(driverFirst ? "driver plugged in before the pedal's start" : "driver plugged in after");
        PedalScene s;
        zd::Node* road = s.engine->CreateNode("Road");
        road->SetPosition({0.0f, -0.5f, 500.0f});
        road->AddComponent<zd::BoxCollider>()->size = {60.0f, 1.0f, 1200.0f};
        s.MakeCar();
        s.car->SetPosition({0.0f, 0.75f, 0.0f});
        s.body->useGravity = true;
        auto* vehicle = s.car->AddComponent<zd::VehicleController>();
        auto plug = [&] { vehicle->SetInputSource(s.car->AddComponent<CarDriver>()); };
        if (driverFirst) plug();
        s.Frames(60);
        if (!driverFirst) plug();
        EXPECT_EQ(s.pedal->vehicle(), vehicle);
        s.engine->input().SetKey(zd::KeyCode::W, true);
        s.Frames(120);
        EXPECT_EQ(s.pedal->input, 1.0f);
        EXPECT_LT(glm::length(s.body->velocity()), 0.5f) << "the idle driver keeps the car standing";
    }
}

}  // namespace
}  // namespace cockpit_test
