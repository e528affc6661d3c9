#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace zd::test {
namespace {

using Bodies = PhysicsTest;

Rigidbody* Ball(Engine& engine, const char* name, glm::vec3 at) {
    Node* n = engine.CreateNode(name);
    n->SetPosition(at);
    n->AddComponent<SphereCollider>()->radius = 0.5f;
    return n->AddComponent<Rigidbody>();
}

TEST_F(Bodies, FreezePositionYHoldsHeightUntilCleared) {
    Rigidbody* rb = Ball(engine, "ball", {0, 10, 0});
    rb->constraints = FreezeFlags::FreezePositionY;
    rb->SetVelocity({1, 5, 0});  // the frozen axis ignores a set velocity too
    engine.RunFrames(50);
    EXPECT_EQ(rb->node().position().y, 10.0f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    EXPECT_NEAR(rb->node().position().x, 1.0f, 1e-4f);  // free axes still move

    rb->constraints = FreezeFlags::None;
    engine.RunFrames(50);  // one second of free fall: about 4.9 m
    EXPECT_LT(rb->node().position().y, 5.5f);
    EXPECT_GT(rb->node().position().y, 4.5f);

    // Freezing a falling body stops it at once, with its velocity on that axis gone.
    rb->constraints = FreezeFlags::FreezePositionY | FreezeFlags::FreezeRotationX;
    engine.Tick();
    const float held = rb->node().position().y;
    engine.RunFrames(20);
    EXPECT_EQ(rb->node().position().y, held);
}

TEST_F(Bodies, FreezeRotationHoldsAgainstOffCentreForces) {
    Rigidbody* rb = Ball(engine, "ball", {0, 0, 0});
    rb->useGravity = false;
    rb->constraints = FreezeFlags::FreezeRotationX | FreezeFlags::FreezeRotationZ;
    for (int i = 0; i < 20; ++i) {
        rb->AddForceAtPosition({0, 0, 10}, {0, 1, 0});  // pitches about x
        rb->AddForceAtPosition({0, 10, 0}, {1, 0, 0});  // rolls about z
        rb->AddForceAtPosition({10, 0, 0}, {0, 0, 1});  // yaws about y, which stays free
        engine.Tick();
    }
    EXPECT_EQ(rb->angularVelocity().x, 0.0f);
    EXPECT_EQ(rb->angularVelocity().z, 0.0f);
    EXPECT_GT(rb->angularVelocity().y, 0.1f);  // x cross z-forward pushes yaw positive
}

TEST_F(Bodies, GravityFallMatchesTheStepRule) {
    Rigidbody* rb = Ball(engine, "ball", {0, 100, 0});
    Rigidbody* floating = Ball(engine, "floating", {5, 100, 0});
    floating->useGravity = false;
    engine.RunFrames(50);
    // Semi-implicit Euler: after n steps of dt the body has fallen g dt^2 n (n + 1) / 2.
    const double dt = 0.02, n = 50;
    const double fallen = 9.81 * dt * dt * n * (n + 1) / 2.0;
    EXPECT_NEAR(rb->node().position().y, 100.0 - fallen, 1e-3);
    EXPECT_NEAR(rb->velocity().y, -9.81 * 1.0, 1e-3);
    EXPECT_EQ(floating->node().position().y, 100.0f);
}

TEST_F(Bodies, ForceModes) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of 0.02 s, mass 2, push 10 along x
    };
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Ball(engine, "ball", {0, 0, 0});
        rb->useGravity = false;
        rb->mass = 2.0f;
        rb->angularDrag = 0.0f;
        rb->AddForce({10, 0, 0}, c.mode);
        engine.Tick();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f);
        // Relative to the body's own axes: turned 90 degrees about y, its +z is world +x.
        rb->SetVelocity({0, 0, 0});
        rb->node().SetRotation(Euler(glm::vec3(0, 90, 0)));
        rb->AddRelativeForce({0, 0, 10}, c.mode);
        engine.Tick();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f);
        EXPECT_NEAR(rb->localVelocity().z, c.expected, 1e-5f);
        EXPECT_NEAR(rb->localVelocity().x, 0.0f, 1e-5f);
        engine.Destroy(&rb->node());
        engine.Tick();
    }
}

TEST_F(Bodies, DragSlowsByOnePlusDragTimesStep) {
    Rigidbody* rb = Ball(engine, "ball", {0, 0, 0});
    rb->useGravity = false;
    rb->drag = 1.0f;
    rb->SetVelocity({10, 0, 0});
    engine.RunFrames(50);
    EXPECT_NEAR(rb->velocity().x, 10.0 * std::pow(1.0 / 1.02, 50), 1e-3);
}

TEST_F(Bodies, RestsOnGroundAndIsPushedByKinematic) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    Node* crate = Box("crate", {0, 0.5f, 0});
    Rigidbody* rb = crate->AddComponent<Rigidbody>();
    engine.RunFrames(100);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);

    // A kinematic pusher swept along x by MovePosition shoves the crate ahead of it.
    Node* pusher = Box("pusher", {-3, 0.5f, 0});
    Rigidbody* kin = Kinematic(pusher);
    for (int i = 0; i < 100; ++i) {
        kin->MovePosition(pusher->position() + glm::vec3(0.05f, 0, 0));
        engine.Tick();
    }
    EXPECT_NEAR(pusher->position().x, 2.0f, 1e-4f);
    EXPECT_GT(crate->position().x, 2.5f);
    EXPECT_NEAR(pusher->position().y, 0.5f, 1e-6f);  // kinematic bodies feel nothing
}

// A collider follows the body it is attached to, and changes body when re-parented.
TEST_F(Bodies, AttachmentFollowsTheHierarchy) {
    Rigidbody* a = Ball(engine, "a", {0, 0, 0});
    a->useGravity = false;
    Node* bNode = engine.CreateNode("b");
    bNode->SetPosition({10, 0, 0});
    Rigidbody* b = Kinematic(bNode);
    Node* fin = Box("fin", {0, 2, 0}, {0.2f, 1, 0.2f});
    EXPECT_EQ(fin->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    fin->SetParent(&a->node());
    EXPECT_EQ(fin->GetComponent<BoxCollider>()->attachedRigidbody(), a);

    a->SetVelocity({0, 0, 5});
    engine.RunFrames(50);  // a moves 5 along z, carrying the fin
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 2, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform(), fin);
    EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), a);

    fin->SetParent(bNode);
    EXPECT_EQ(fin->GetComponent<BoxCollider>()->attachedRigidbody(), b);
    bNode->SetActive(false);
    EXPECT_FALSE(world.Raycast({0, 2, -10}, {0, 0, 1}));
    EXPECT_EQ(world.bodyCount(), 1);
}

// A paused obstacle is made kinematic and later dynamic again: it holds still, then goes on as it was.
TEST_F(Bodies, KinematicWhilePausedThenResumes) {
    Rigidbody* rb = Ball(engine, "ball", {0, 0, 0});
    rb->useGravity = false;
    rb->SetVelocity({0, 0, 4});
    engine.RunFrames(10);
    rb->isKinematic = true;
    engine.Tick();
    const glm::vec3 held = rb->node().position();
    engine.RunFrames(20);
    EXPECT_EQ(rb->node().position(), held);
    rb->AddForce({100, 0, 0});  // forces do nothing to a kinematic body
    engine.Tick();
    EXPECT_EQ(rb->node().position(), held);
    rb->isKinematic = false;
    engine.Tick();
    EXPECT_NEAR(rb->velocity().z, 4.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
    EXPECT_GT(rb->node().position().z, held.z);
}

// With interpolation the node shows a blend of the last two steps on frames between steps.
TEST(BodyInterpolation, NodeMovesEveryFrameBetweenSteps) {
    for (bool interpolate : {false, true}) {
        Engine engine{EngineBuilder().FrameTime(1.0 / 120.0).Options()};  // a step every other frame or so
        Rigidbody* rb = Ball(engine, "ball", {0, 0, 0});
        rb->useGravity = false;
        rb->interpolation = interpolate ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None;
        rb->SetVelocity({0, 0, 10});
        engine.RunFrames(3);  // past the first step: before it there is no motion to show
        int unchangedFrames = 0;
        float last = rb->node().position().z;
        for (int i = 0; i < 24; ++i) {
            engine.Tick();
            const float z = rb->node().position().z;
            EXPECT_GE(z, last);
            if (z == last) ++unchangedFrames;
            last = z;
        }
        if (interpolate) {
            EXPECT_EQ(unchangedFrames, 0);
            // It lags the simulation by at most one step (0.2 units at 10 units per second).
            EXPECT_LE(rb->position().z - last, 0.2f + 1e-4f);
            EXPECT_GT(rb->position().z - last, 0.0f);
        } else {
            EXPECT_GE(unchangedFrames, 8);
            EXPECT_EQ(rb->position().z, last);
        }
        // The blend never feeds back into the simulation.
        EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace zd::test
