/*
 * Checks ray casts, closest points and bounds against colliders placed by hand, then layer names,
 * the collision matrix and type registration. The Queries tests share the fixture's engine and
 * world: each builds nodes, asks the world straight away and compares the answer with a figure
 * worked out from centre and size. No frame is run between placing a node and querying it, so the
 * answers must come from the nodes' current state. The LayerMask tests build an engine of their
 * own, because there the order in which settings and world are first used matters.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/data/ProjectSettings.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeQueries.h"
#include "platform/physics/Vehicle.h"

namespace zd::test {
namespace {

using Queries = PhysicsTest;

// The runner finds its ground by casting from far above, straight down, against one layer.
TEST_F(Queries, StraightDownFindsTheTopFace) {
    // Centre y 1.25 plus half the 0.5 height puts the top face at 1.5. The ray at x 3.5, z 9 falls
    // well inside the box, so it meets the face and not an edge.
    Node* platform = Box("platform", {3, 1.25f, 7}, {4, 0.5f, 20});
    platform->layer = 9;
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({3.5f, 10001.0f, 9.0f}, {0, -1, 0}, kInfinity, 1 << 9, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 1.5f);
    EXPECT_FLOAT_EQ(hit.distance, 10001.0f - 1.5f);
    EXPECT_EQ(hit.normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(hit.collider, platform->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform(), platform);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // A rotated and scaled node: a box turned 90 degrees about z with scale 2 on x stands 2 units high.
    Node* post = Box("post", {20, 0, 0}, {1, 1, 1});
    post->SetRotation(Euler(glm::vec3(0, 0, 90)));
    post->SetLocalScale({2, 1, 1});
    ASSERT_TRUE(world.Raycast({20, 50, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
}

TEST_F(Queries, LayerMaskSelectsColliders) {
    // Three boxes stacked along the ray, on layers 0, 8 and 9.
    Node* near = Box("near", {0, 0, 5});
    Node* middle = Box("middle", {0, 0, 10});
    middle->layer = 8;
    Node* far = Box("far", {0, 0, 15});
    far->layer = 9;
    struct Case {
        int mask;
        Node* expected;
    };
    // With bits 8 and 9 both set, two boxes qualify and the nearer one must win. Bit 4 matches no
    // box, so the call must return false, and hit is read only after a true result.
    for (const Case& c : {Case{kAllLayers, near}, Case{1 << 8, middle}, Case{1 << 9, far},
                          Case{(1 << 8) | (1 << 9), middle}, Case{1 << 4, nullptr}}) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        const bool got = world.Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, c.mask, hit);
        EXPECT_EQ(got, c.expected != nullptr);
        if (got) {
            EXPECT_EQ(hit.transform(), c.expected);
        }
    }
    // The default mask sees every layer.
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform(), near);
}

TEST_F(Queries, RayLimitsAndTriggers) {
    Box("wall", {0, 0, 10}, {4, 4, 1});
    Node* zone = Box("zone", {0, 0, 5}, {4, 4, 1}, true);
    RaycastHit hit;
    // Triggers are hit by default and can be left out.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, hit));  // the direction need not be unit length
    // The zone's front face is at 5 - 0.5 = 4.5. Distance is in world units: measured in multiples
    // of the length 2 direction it would come out as 2.25.
    EXPECT_EQ(hit.transform(), zone);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ASSERT_TRUE(
        world.Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, kAllLayers, hit, QueryTriggerInteraction::Ignore));
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    // The world-wide switch must give the same result as passing Ignore, for calls that don't say
    // how to treat triggers. It stays off for the rest of the test, so the zone at 4.5 can't
    // answer the short ray below.
    world.queriesHitTriggers = false;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    // Too short, pointing away, starting inside: misses.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 9.4f));
    // The length limit is inclusive: the wall's face is exactly 9.5 away, so 9.5 hits where 9.4
    // fell short.
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 9.5f));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_FALSE(world.Raycast({0, 0, 10}, {0, 0, 1}));
    // A zero direction can't be normalised and has to come back as a plain miss.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}));
}

// A query right after moving a node sees it at its new place, with no step in between.
TEST_F(Queries, QueriesSeeNodeMovesAtOnce) {
    Node* parent = engine.CreateNode("parent");
    Node* platform = Box("platform", {0, 0, 0}, {2, 1, 2});
    platform->SetParent(parent);
    EXPECT_TRUE(world.Raycast({0, 100, 0}, {0, -1, 0}));
    // Only the parent moves, so the platform's world position changes through the hierarchy. The
    // old spot must be empty and the new one filled.
    parent->SetPosition({0, 0, 50});
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast({0, 100, 0}, {0, -1, 0}));
    ASSERT_TRUE(world.Raycast({0, 100, 50}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 0.5f);
    // Re-parented under a moved node, and resized.
    Node* other = engine.CreateNode("other");
    other->SetPosition({30, 0, 0});
    // Passing false keeps the local position, which is still zero, so the platform lands on the
    // new parent at x = 30 instead of staying at z = 50.
    platform->SetParent(other, false);
    // Writing the size field directly must be noticed too: height 3 raises the top from 0.5 to
    // 1.5.
    platform->GetComponent<BoxCollider>()->size = {2, 3, 2};
    ASSERT_TRUE(world.Raycast({30, 100, 0}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 1.5f);
    // Deactivated: gone from queries.
    other->SetActive(false);
    EXPECT_FALSE(world.Raycast({30, 100, 0}, {0, -1, 0}));
}

TEST_F(Queries, SpheresAndCapsules) {
    Node* ball = engine.CreateNode("ball");
    ball->SetPosition({0, 0, 10});
    ball->AddComponent<SphereCollider>()->radius = 2.0f;
    Node* pill = engine.CreateNode("pill");
    pill->SetPosition({10, 0, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    // The height includes both round caps. If it covered just the straight part, the top would be
    // at 1 + 1.5 + 0.5 = 3, not 2.5.
    capsule->height = 3.0f;
    capsule->center = {0, 1, 0};
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 8.0f);
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
    // Down onto the capsule's top cap: centre 1, half height 1.5.
    ASSERT_TRUE(world.Raycast({10, 20, 0}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 2.5f);
    // Sideways into its middle.
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.x, 9.5f);
    // Lying along x.
    capsule->direction = CapsuleDirection::X;
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, hit));
    // The capsule's long half now points at the ray: 10 - 1.5 = 8.5, where its side gave 10 - 0.5
    // = 9.5.
    EXPECT_FLOAT_EQ(hit.point.x, 8.5f);
}

TEST_F(Queries, ClosestPointAndBounds) {
    Node* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->SetRotation(Euler(glm::vec3(0, 45, 0)));
    const auto* c = box->GetComponent<BoxCollider>();
    const float corner = std::sqrt(2.0f);  // a corner of the turned box lies on the x axis
    struct Case {
        glm::vec3 point, expected;
    };
    // The cases are a point beyond an upright edge, one above the top face, and one inside the
    // box, which must come back unchanged.
    for (const Case& k : {Case{{5, 0, 0}, {corner, 0, 0}}, Case{{0, 5, 0}, {0, 1, 0}},
                          Case{{0.2f, 0.3f, 0.1f}, {0.2f, 0.3f, 0.1f}}}) {
        const glm::vec3 got = world.ClosestPoint(k.point, *c);
        EXPECT_NEAR(glm::distance(got, k.expected), 0.0f, 1e-5f) << got.x << " " << got.y << " " << got.z;
    }
    // Bounds are aligned to the world axes, so the 45 degree turn widens x from 1 to about 1.414
    // while y, the turning axis, stays 1.
    const Bounds b = c->bounds();
    EXPECT_NEAR(b.extents.x, corner, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);

    Node* ball = engine.CreateNode("ball");
    ball->SetPosition({10, 0, 0});
    auto* s = ball->AddComponent<SphereCollider>();
    s->radius = 1.0f;
    ball->SetLocalScale({1, 3, 1});  // the largest scale sets the radius
    // Radius 1 times the largest scale 3 gives a true sphere of radius 3, so its top is at y = 3.
    EXPECT_NEAR(glm::distance(s->ClosestPoint({10, 10, 0}), glm::vec3(10, 3, 0)), 0.0f, 1e-5f);
}

TEST(LayerMask, NamesAndMasks) {
    Engine engine(StepPerFrame());
    auto& world = engine.Get<PhysicsWorld>();
    world.SetLayerName(8, "Player");
    world.SetLayerName(9, "Platform");
    EXPECT_EQ(LayerMask::NameToLayer(engine, "Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer(engine, "Default"), 0);
    // An unknown name gives -1, which can't be mistaken for layer 0, a real layer that has its
    // name without any setup.
    EXPECT_EQ(LayerMask::NameToLayer(engine, "Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(engine, ""), -1);
    EXPECT_EQ(LayerMask::LayerToName(engine, 9), "Platform");
    // Unknown names add no bit: the result is 256 + 512 = 768. Shifting by the -1 of a failed
    // lookup would not be valid.
    EXPECT_EQ(LayerMask::GetMask(engine, {"Player", "Platform", "Nowhere"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask(engine, {}), 0);
    // The matrix is symmetric and all on by default.
    EXPECT_TRUE(world.GetLayerCollision(3, 30));
    world.IgnoreLayerCollision(3, 30);
    EXPECT_FALSE(world.GetLayerCollision(30, 3));
    // A layer number out of range collides with nothing, instead of reading outside the matrix.
    EXPECT_FALSE(world.GetLayerCollision(-1, 3));
}

TEST(LayerMask, AWorldMadeAfterTheProjectTakesItsLayers) {
    Engine engine(StepPerFrame());
    auto& project = engine.Get<ProjectSettings>();
    // The project must be filled in before the first Get<PhysicsWorld>() below, since this test is
    // about a world picking up settings that already exist.
    project.SetLayerName(8, "Player");
    project.IgnoreLayerCollision(8, 9);
    auto& world = engine.Get<PhysicsWorld>();
    EXPECT_EQ(world.NameToLayer("Player"), 8);
    EXPECT_EQ(world.NameToLayer("Default"), 0);
    EXPECT_FALSE(world.GetLayerCollision(9, 8));
    EXPECT_TRUE(world.GetLayerCollision(8, 8));
}

TEST(PhysicsTypes, RegisteredByName) {
    TypeRegistry registry;
    RegisterPhysicsTypes(registry);
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "BoxCollider2D", "Rigidbody",
                             "VehicleController"}) {
        const TypeInfo* t = registry.Find(name);
        // ASSERT stops the test here, because the next line reads through the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->create) << name;
    }
}

}  // namespace
}  // namespace zd::test
