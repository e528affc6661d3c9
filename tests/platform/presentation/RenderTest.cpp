/*
 * Checks the world bounds a MeshRenderer reports and how a Camera is chosen, projects points and
 * limits draw distance. The tests build real nodes in a fresh engine, set transforms and fields,
 * then read results straight from the component; a frame is ticked only where a node is destroyed.
 * Camera tests make their cameras through AddCamera. Expected pixel positions rest on the 800 x
 * 600 screen that the fixture sets, so changing that size breaks them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

// The tolerance is absolute and applies to each component alone, so callers working with larger
// coordinates pass a wider one.
void ExpectVecNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angles are in degrees. The expected center and extents are in world space, and extents are half
// sizes: a cube scaled by 2 along x has an x extent of 1.
struct BoundsCase {
    const char* name;
    PrimitiveType mesh;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec3 center;
    glm::vec3 extents;
};

TEST(MeshRenderer, BoundsAreTheScaledRotatedPrimitive) {
    // A unit square turned by 45 degrees reaches sqrt(0.5), about 0.707, from its centre along
    // both axes, where it reached 0.5 before.
    const float h = std::sqrt(0.5f);  // half-diagonal of a unit square
    // The yaw case starts with half sizes 1, 0.5 and 2; turning by 90 degrees swaps the first and
    // last, giving 2, 0.5 and 1. A scale of -2 must still give a positive extent of 1. The plane
    // is 10 x 10 and flat, so pitching it upright moves its 5-unit half size from z to y and
    // leaves no depth.
    const BoundsCase cases[] = {
        {"scaled cube", PrimitiveType::Cube, {1, 2, 3}, {0, 0, 0}, {2, 4, 6}, {1, 2, 3}, {1, 2, 3}},
        {"yaw 90 swaps x and z",
         PrimitiveType::Cube,
         {0, 0, 0},
         {0, 90, 0},
         {2, 1, 4},
         {0, 0, 0},
         {2, 0.5f, 1}},
        {"roll 45 widens x and y",
         PrimitiveType::Cube,
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         {0, 0, 0},
         {h, h, 0.5f}},
        {"negative scale", PrimitiveType::Cube, {0, 0, 0}, {0, 0, 0}, {-2, 1, 1}, {0, 0, 0}, {1, 0.5f, 0.5f}},
        {"capsule is 2 tall",
         PrimitiveType::Capsule,
         {0, 1, 0},
         {0, 0, 0},
         {1, 1, 1},
         {0, 1, 0},
         {0.5f, 1, 0.5f}},
        {"plane pitched upright",
         PrimitiveType::Plane,
         {0, 0, 0},
         {90, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {5, 5, 0}},
        {"quad yawed 90", PrimitiveType::Quad, {0, 0, 0}, {0, 90, 0}, {2, 2, 2}, {0, 0, 0}, {0, 1, 1}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::PresentationFixture f;
        Node* n = f.engine.CreateNode("n");
        n->SetLocalPosition(c.position);
        n->SetLocalEulerAngles(c.euler);
        n->SetLocalScale(c.scale);
        auto* r = n->AddComponent<MeshRenderer>();
        r->mesh = c.mesh;
        const Bounds b = r->bounds();
        ExpectVecNear(b.center, c.center);
        ExpectVecNear(b.extents, c.extents);
    }
}

// The mesh stays at its default, which must have a half size of 0.5 on each axis for these
// numbers. The scales multiply to 2, 2 and 6, so the half sizes are 1, 1 and 3, and the parent's
// yaw moves the 3 from z to x. The center is 10 + 2 * 1 = 12.
TEST(MeshRenderer, BoundsFollowTheParentsTransform) {
    test::PresentationFixture f;
    Node* parent = f.engine.CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* child = f.engine.CreateNode("child", parent);
    child->SetLocalPosition({0, 0, 1});  // +z turned to +x by the parent's yaw, doubled
    child->SetLocalScale({1, 1, 3});
    auto* r = child->AddComponent<MeshRenderer>();
    const Bounds b = r->bounds();
    ExpectVecNear(b.center, {12, 0, 0});
    ExpectVecNear(b.extents, {3, 1, 1});
}

// Makes a camera on a new root-level node. The defaults give one that takes part; switching off
// either the component or its node keeps it out of the camera queries.
Camera* AddCamera(Engine& engine, const char* name, const char* tag, bool enabled = true,
                  bool active = true) {
    Node* n = engine.CreateNode(name);
    n->tag = tag;
    auto* c = n->AddComponent<Camera>();
    c->SetEnabled(enabled);
    n->SetActive(active);
    return c;
}

TEST(Camera, MainIsTheFirstTakingPartCameraTaggedMainCamera) {
    test::PresentationFixture f;
    Engine& e = f.engine;
    EXPECT_EQ(Camera::main(e), nullptr);
    AddCamera(e, "untagged", "Untagged");
    Camera* disabled = AddCamera(e, "disabled", "MainCamera", false);
    Camera* inactive = AddCamera(e, "inactive", "MainCamera", true, false);
    EXPECT_EQ(Camera::main(e), nullptr);

    Camera* live = AddCamera(e, "live", "MainCamera");
    EXPECT_EQ(Camera::main(e), live);
    // The list ignores tags but leaves out the disabled and the inactive camera.
    EXPECT_EQ(Camera::allCameras(e).size(), 2u);  // the untagged one and the live one

    live->SetEnabled(false);
    EXPECT_EQ(Camera::main(e), nullptr);
    disabled->SetEnabled(true);
    inactive->node().SetActive(true);
    EXPECT_EQ(Camera::main(e), disabled);  // enabled first

    // The tag goes before the camera is enabled again, so this camera takes part but cannot be
    // chosen as main.
    live->node().tag = "Untagged";
    live->SetEnabled(true);
    e.Destroy(&disabled->node());
    // The tick completes the destruction, leaving the inactive camera, now switched on, as the
    // only one with the tag.
    e.Tick();
    EXPECT_EQ(Camera::main(e), inactive);
    inactive->node().tag = "Player";  // the tag is read at the call
    EXPECT_EQ(Camera::main(e), nullptr);
}

TEST(Camera, ScreenPointToRayThroughTheCentreGoesAlongForward) {
    test::PresentationFixture f;
    Camera* cam = AddCamera(f.engine, "cam", "MainCamera");
    cam->node().SetLocalPosition({3, 1, -10});
    cam->node().SetLocalEulerAngles({10, 30, 0});
    const glm::vec3 forward = cam->node().forward();

    const Ray centre = cam->ScreenPointToRay(glm::vec2(400, 300));
    ExpectVecNear(centre.direction, forward);
    // Rays start on the near plane, not at the camera's position.
    ExpectVecNear(centre.origin, cam->node().position() + forward * cam->nearClipPlane);

    // The screen's top edge is half the vertical field of view above forward.
    const Ray top = cam->ScreenPointToRay(glm::vec2(400, 600));
    // The angle comes out as 30 degrees only with a default vertical field of view of 60. Taking
    // the arc cosine of the dot product needs both directions to be of unit length.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, forward))), 30.0f, 1e-3f);
    // The angle alone does not tell up from down; the sign of this product shows that screen y
    // grows upwards.
    EXPECT_GT(glm::dot(top.direction, cam->node().up()), 0.0f);
    const Ray right = cam->ScreenPointToRay(glm::vec2(800, 300));
    EXPECT_GT(glm::dot(right.direction, cam->node().right()), 0.0f);
}

TEST(Camera, WorldToScreenPointInvertsScreenPointToRay) {
    test::PresentationFixture f;
    Camera* cam = AddCamera(f.engine, "cam", "MainCamera");
    cam->node().SetLocalPosition({0, 2, 0});
    cam->node().SetLocalEulerAngles({0, -45, 0});
    cam->fieldOfView = 50.0f;
    // Two opposite corners, the centre and two uneven points, so that a flipped or swapped axis
    // cannot pass unnoticed.
    const glm::vec2 pixels[] = {{0, 0}, {800, 600}, {123, 456}, {400, 300}, {799, 1}};
    for (glm::vec2 p : pixels) {
        SCOPED_TRACE(testing::PrintToString(p));
        const Ray ray = cam->ScreenPointToRay(p);
        // The distance is counted from the ray's origin on the near plane, so the depth in
        // screen.z is not 25.
        const glm::vec3 world = ray.GetPoint(25.0f);
        const glm::vec3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, p.x, 1e-2f);
        EXPECT_NEAR(screen.y, p.y, 1e-2f);
        // The z of the screen point carries the depth, which is what makes the way back to the
        // world point possible.
        ExpectVecNear(cam->ScreenToWorldPoint(screen), world, 1e-3f);
    }
    // Depth is along forward, not the distance.
    EXPECT_NEAR(cam->WorldToScreenPoint(cam->node().position() + cam->node().forward() * 7.0f).z, 7.0f,
                1e-4f);
}

TEST(Camera, LayerCullDistanceZeroMeansTheFarPlane) {
    test::PresentationFixture f;
    Camera* cam = AddCamera(f.engine, "cam", "MainCamera");
    cam->farClipPlane = 500.0f;
    // One distance lies inside the far plane and one beyond it, to show that the smaller of the
    // two wins.
    cam->layerCullDistances[8] = 120.0f;
    cam->layerCullDistances[9] = 900.0f;
    EXPECT_EQ(cam->CullDistanceFor(0), 500.0f);
    EXPECT_EQ(cam->CullDistanceFor(8), 120.0f);
    EXPECT_EQ(cam->CullDistanceFor(9), 500.0f);  // never beyond the far plane
    EXPECT_EQ(cam->CullDistanceFor(40), 500.0f);
}

}  // namespace
}  // namespace zd
