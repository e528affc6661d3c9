// With game time stopped (time scale 0, as at the crash freeze or the pause)
// nothing in the cockpit or the scenery moves, turns or changes.

#include <gtest/gtest.h>

#include "CockpitFixture.h"
#include "drive/CarChaseCamera.h"
#include "drive/PedalButton.h"
#include "drive/aaa.h"
#include "drive/dragon.h"
#include "drive/fenykovet.h"
#include "drive/kerek.h"
#include "drive/rotatepower.h"
#include "drive/sky.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/RectTransform.h"

namespace cockpit_test {
namespace {

// The defaulted comparison is exact in every component, so it serves only to show that something
// moved; the frozen poses are compared with tolerances.
struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    bool operator==(const Pose&) const = default;
};
Pose PoseOf(const zd::Node* n) {
    return {n->position(), n->rotation()};
}

// Everything first runs with time flowing and must change its pose. Without that stage, a mover
// that never works at all would pass the frozen check.
TEST(FrozenTime, NothingMovesOrTurnsWithFrameTimeZero) {
    CockpitScene s;
    s.MakeCar(30.0f);
    s.carVelocity = s.car->TransformDirection({4.0f, 0.0f, 20.0f});  // forward and sliding right

    zd::Node* cameraNode = s.engine->CreateNode("Camera");
    auto* camera = cameraNode->AddComponent<zd::Camera>();
    auto* chase = cameraNode->AddComponent<CarChaseCamera>();

    zd::Node* canvas = s.engine->CreateNode("Canvas");
    canvas->AddComponent<zd::Canvas>();
    canvas->AddComponent<zd::RectTransform>();
    zd::Node* pedalNode = s.engine->CreateNode("Pedal", canvas);
    pedalNode->AddComponent<zd::RectTransform>();
    pedalNode->AddComponent<zd::Image>();
    auto* pedal = pedalNode->AddComponent<PedalButton>();

    std::vector<zd::Node*> movers;
    // Creates a node and lists it in one step; emplace_back returns the new element, so components
    // can be added to it directly.
    auto mover = [&](const char* name) { return movers.emplace_back(s.engine->CreateNode(name)); };
    mover("Kerek")->AddComponent<kerek>()->speed = 5.0f;
    zd::Node* dragonNode = mover("Dragon");
    dragonNode->AddComponent<zd::Rigidbody>()->isKinematic = true;
    dragonNode->AddComponent<zd::BoxCollider>();
    dragonNode->AddComponent<dragon>()->speed = 5.0f;
    mover("Tilt")->AddComponent<aaa>();
    mover("PowerUp")->AddComponent<rotatepower>();
    mover("Sky")->AddComponent<sky>()->cam = cameraNode;
    mover("Light")->AddComponent<fenykovet>()->cam = cameraNode;
    movers.push_back(cameraNode);
    movers.push_back(s.car);

    s.engine->input().SetAcceleration({0.3f, 0.0f, -0.9f});
    std::vector<Pose> before;
    for (const zd::Node* n : movers) before.push_back(PoseOf(n));
    s.Run(1.0);
    s.engine->input().SetFinger(0, true, {640.0f, 360.0f});  // the pedal, held on through the freeze
    s.Run(0.1);
    // The test never assigns the car to the chase camera, which has to find it by itself while
    // time still runs.
    ASSERT_TRUE(chase->playerCar);
    for (std::size_t i = 0; i < movers.size(); ++i)
        EXPECT_FALSE(PoseOf(movers[i]) == before[i]) << movers[i]->name << " did not move before the freeze";

    s.engine->SetTimeScale(0.0f);
    // The reference poses are taken after this frame, so a change still made while switching to
    // frozen time does not count as movement.
    s.Run(1.0 / 60.0);  // the frame that begins frozen
    std::vector<Pose> frozen;
    for (const zd::Node* n : movers) frozen.push_back(PoseOf(n));
    const float fov = camera->fieldOfView;
    const float tilt = chase->tiltAngle;
    const float input = pedal->input;
    // The pedal was held for only 0.1 s and must still be on its way up. At 1 it could not rise
    // further, and a frozen value would prove little.
    ASSERT_GT(input, 0.2f);
    ASSERT_LT(input, 1.0f);

    // Gives whatever reads the device's tilt a new target, which it must not follow while the
    // frame time is zero.
    s.engine->input().SetAcceleration({-0.4f, 0.0f, -0.9f});  // the device turned while frozen
    s.Run(2.0);
    EXPECT_EQ(s.engine->time().deltaTime, 0.0f);
    for (std::size_t i = 0; i < movers.size(); ++i) {
        SCOPED_TRACE(movers[i]->name);
        EXPECT_LT(glm::length(movers[i]->position() - frozen[i].position), 1e-4f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared; it is 1 for equal orientations.
        EXPECT_GT(std::abs(glm::dot(movers[i]->rotation(), frozen[i].rotation)), 1.0f - 1e-7f);
    }
    // Exact equality is intended for these three: with no frame time they must not even drift.
    EXPECT_EQ(camera->fieldOfView, fov);
    EXPECT_EQ(chase->tiltAngle, tilt);
    EXPECT_EQ(pedal->input, input);
    // The finger is still down, so the press itself outlasts the freeze although its input stands
    // still.
    EXPECT_TRUE(pedal->pressing);
}

}  // namespace
}  // namespace cockpit_test
