#include "PhysicsFixture.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/RectTransform.h"

namespace zd::test {
namespace {

// A camera 10 units behind the origin looking along +z, two boxes in view.
class Picking : public PhysicsTest {
  protected:
    void SetUp() override {
        Node* camNode = engine.CreateNode("camera");
        camNode->tag = "MainCamera";
        camNode->SetPosition({0, 0, -10});
        cam = camNode->AddComponent<Camera>();
        a = Box("a", {0, 0, 0});
        b = Box("b", {3, 0, 0});
        Probe(a);
        Probe(b);
    }
    glm::vec2 PixelOf(glm::vec3 point) const { return glm::vec2(cam->WorldToScreenPoint(point)); }
    void Finger(int id, bool down, glm::vec2 at) {
        engine.input().SetFinger(id, down, at);
        engine.Tick();
    }

    Camera* cam = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(Picking, PressAndReleaseOverTheSameColliderCallsTheReleaseHookOnce) {
    const glm::vec2 overA = PixelOf({0, 0, 0});
    Finger(0, true, overA);
    EXPECT_EQ(calls, CallList{"a:down"});
    engine.RunFrames(3);                       // held
    Finger(0, true, overA + glm::vec2(2, 1));  // a small wobble stays over it
    Finger(0, false, overA);
    engine.RunFrames(3);
    EXPECT_EQ(calls, (CallList{"a:down", "a:up"}));
}

TEST_F(Picking, ReleaseOverAnotherColliderCallsNothing) {
    Finger(0, true, PixelOf({0, 0, 0}));
    Finger(0, true, PixelOf({3, 0, 0}));
    Finger(0, false, PixelOf({3, 0, 0}));
    EXPECT_EQ(calls, CallList{"a:down"});

    // Pressed over nothing, released over a: nothing either.
    calls.clear();
    Finger(0, true, PixelOf({-6, 0, 0}));
    Finger(0, false, PixelOf({0, 0, 0}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Picking, OnlyTheFirstFingerPresses) {
    Finger(0, true, PixelOf({0, 0, 0}));
    Finger(1, true, PixelOf({3, 0, 0}));  // a second finger on b while a is held
    Finger(1, false, PixelOf({3, 0, 0}));
    Finger(0, false, PixelOf({0, 0, 0}));
    EXPECT_EQ(calls, (CallList{"a:down", "a:up"}));
}

// The nearest collider along the ray is picked; a deactivated one is not.
TEST_F(Picking, NearestAndActiveOnly) {
    Node* front = Box("front", {0, 0, -3}, {0.5f, 0.5f, 0.5f});
    Probe(front);
    Finger(0, true, PixelOf({0, 0, 0}));
    Finger(0, false, PixelOf({0, 0, 0}));
    front->SetActive(false);
    Finger(0, true, PixelOf({0, 0, 0}));
    Finger(0, false, PixelOf({0, 0, 0}));
    EXPECT_EQ(calls, (CallList{"front:down", "front:up", "a:down", "a:up"}));
}

// A flat 2D press target is tested against its rectangle on the screen, and
// wins over a 3D collider behind it.
TEST_F(Picking, BoxCollider2DOnScreen) {
    Node* button = engine.CreateNode("button");
    button->SetPosition({1.5f, 0, -5});
    auto* rect = button->AddComponent<BoxCollider2D>();
    rect->size = {4, 1};
    Probe(button);
    // Over a, through the button's rectangle (x from -0.5 to 3.5 at its depth).
    Finger(0, true, PixelOf({0, 0, 0}));
    Finger(0, false, PixelOf({0, 0, 0}));
    // Just inside and just above the rectangle's top edge (y 0.5 at depth 5).
    const glm::vec2 above = glm::vec2(cam->WorldToScreenPoint({0, 0.55f, -5}));
    const glm::vec2 inside = glm::vec2(cam->WorldToScreenPoint({0, 0.45f, -5}));
    Finger(0, true, inside);
    Finger(0, false, above);  // released off the rectangle: no release call
    EXPECT_EQ(calls, (CallList{"button:down", "button:up", "button:down"}));
    EXPECT_EQ(world.PickAt(above), nullptr);
    EXPECT_EQ(world.PickAt(inside), rect);
}

// On an interface node the press target is the node's rectangle on the screen.
TEST_F(Picking, BoxCollider2DOnAnInterfaceRectangle) {
    Node* canvas = engine.CreateNode("canvas");
    canvas->AddComponent<Canvas>();
    Node* pedal = engine.CreateNode("pedal", canvas);
    auto* rt = pedal->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};  // centred on the 1280 x 720 screen
    pedal->AddComponent<BoxCollider2D>();
    Probe(pedal);
    Finger(0, true, {640, 360});  // over both the rectangle and box a behind it
    Finger(0, false, {735, 405});
    Finger(0, true, {745, 360});  // right of the rectangle: box a is not there either
    Finger(0, false, {745, 360});
    EXPECT_EQ(calls, (CallList{"pedal:down", "pedal:up"}));
}

}  // namespace
}  // namespace zd::test
