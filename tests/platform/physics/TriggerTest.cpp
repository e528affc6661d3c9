#include "PhysicsFixture.h"

namespace zd::test {
namespace {

using Triggers = PhysicsTest;

// A kinematic box is carried through a trigger gate in fixed steps, by moving
// its node or by MovePosition: one enter and one exit, on both sides, and on
// the rigid body's node when the collider sits on a child of it.
TEST_F(Triggers, KinematicBoxThroughGateEntersAndExitsOnce) {
    for (bool viaMovePosition : {false, true}) {
        SCOPED_TRACE(viaMovePosition ? "MovePosition" : "node move");
        calls.clear();
        Node* gate = Box("gate", {0, 0, 0}, glm::vec3(2.0f), true);
        Probe(gate);
        Node* mover = engine.CreateNode("mover");
        mover->SetPosition({-5, 0, 0});
        Rigidbody* rb = Kinematic(mover);
        Probe(mover);
        Node* child = Box("moverChild", {-5, 0, 0});
        child->SetParent(mover);
        Probe(child);

        for (int i = 0; i < 40; ++i) {  // 0.25 per step: from -5 to +5
            const glm::vec3 next = mover->position() + glm::vec3(0.25f, 0, 0);
            if (viaMovePosition) {
                rb->MovePosition(next);
            } else {
                mover->SetPosition(next);
            }
            engine.Tick();
        }
        EXPECT_NEAR(mover->position().x, 5.0f, 1e-4f);
        EXPECT_EQ(calls, (CallList{"gate:enter:moverChild", "moverChild:enter:gate", "mover:enter:gate",
                                   "gate:exit:moverChild", "moverChild:exit:gate", "mover:exit:gate"}));
        engine.Destroy(gate);
        engine.Destroy(mover);
        engine.Tick();
    }
}

// The enter comes in the step where the shapes first overlap, not when their boxes first touch.
TEST_F(Triggers, EnterWaitsForRealOverlap) {
    Node* gate = engine.CreateNode("gate");
    auto* sphere = gate->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.0f;
    Probe(gate);
    // Moving diagonally towards the sphere.
    const glm::vec3 dir = glm::normalize(glm::vec3(1, 1, 0));
    Node* mover = Box("mover", -dir * 3.0f, glm::vec3(1.0f));
    Kinematic(mover);
    float enteredAt = -1.0f;
    for (int i = 0; i < 40 && enteredAt < 0.0f; ++i) {
        mover->SetPosition(mover->position() + dir * 0.05f);
        engine.Tick();
        if (!calls.empty()) enteredAt = glm::length(mover->position());
    }
    // The box's nearest edge, at (0.5, 0.5) off its centre, is 0.707 nearer the sphere than the centre:
    // the shapes overlap once the centre is within 1.707 (less a little for Bullet's rounded box edges).
    // The boxes around them already overlap within 2.12.
    ASSERT_GT(enteredAt, 0.0f);
    EXPECT_LT(enteredAt, 1.71f);
    EXPECT_GT(enteredAt, 1.60f);
}

TEST_F(Triggers, TwoStaticCollidersNeverReport) {
    Node* gate = Box("gate", {0, 0, 0}, glm::vec3(2.0f), true);
    Probe(gate);
    Node* wall = Box("wall", {0, 0, 0});
    Probe(wall);
    Node* otherGate = Box("otherGate", {0.5f, 0, 0}, glm::vec3(1.0f), true);
    Probe(otherGate);
    for (int i = 0; i < 20; ++i) {
        wall->SetPosition({-3.0f + 0.3f * static_cast<float>(i), 0, 0});
        engine.Tick();
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.overlappingPairCount(), 0);
}

// Layers kept apart by the matrix never report; putting them together while
// overlapping gives the enter, and parting them again the exit.
TEST_F(Triggers, LayerMatrixDecidesWhoMeets) {
    world.SetLayerCollision(8, 9, false);
    Node* gate = Box("gate", {0, 0, 0}, glm::vec3(2.0f), true);
    gate->layer = 9;
    Probe(gate);
    Node* mover = Box("mover", {-5, 0, 0});
    mover->layer = 8;
    Kinematic(mover);
    for (int i = 0; i < 20; ++i) {
        mover->SetPosition(mover->position() + glm::vec3(0.25f, 0, 0));
        engine.Tick();
    }
    EXPECT_NEAR(mover->position().x, 0.0f, 1e-5f);
    EXPECT_TRUE(calls.empty());

    world.SetLayerCollision(9, 8, true);
    engine.Tick();
    EXPECT_EQ(calls, CallList{"gate:enter:mover"});
    world.SetLayerCollision(8, 9, false);
    engine.Tick();
    EXPECT_EQ(calls, (CallList{"gate:enter:mover", "gate:exit:mover"}));

    // A node that moves to a layer the matrix parts from the gate's leaves it too.
    world.SetLayerCollision(8, 9, true);
    engine.Tick();
    mover->layer = 3;
    world.SetLayerCollision(3, 9, false);
    engine.Tick();
    EXPECT_EQ(calls.back(), "gate:exit:mover");
    EXPECT_EQ(world.overlappingPairCount(), 0);
}

// Pools park road pieces and traffic cars by deactivating them. A collider
// that leaves the world while overlapping drops its pairs without an exit on
// either side (so a parked traffic car scores no pass); coming back while
// still overlapping gives a fresh enter, and coming back elsewhere gives nothing.
TEST_F(Triggers, LeavingTheWorldWhileOverlappingGivesNoExit) {
    Node* car = Box("car", {0, 0, 0});
    Kinematic(car);
    Probe(car);
    Node* traffic = Box("traffic", {0, 0, 0}, glm::vec3(2.0f), true);
    Probe(traffic);
    engine.Tick();
    ASSERT_EQ(calls, (CallList{"car:enter:traffic", "traffic:enter:car"}));
    calls.clear();

    traffic->SetActive(false);
    engine.RunFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.overlappingPairCount(), 0);

    traffic->SetActive(true);
    engine.Tick();
    EXPECT_EQ(calls, (CallList{"car:enter:traffic", "traffic:enter:car"}));
    calls.clear();

    // Parked, moved far ahead, taken out again: nothing, then nothing more while apart.
    traffic->SetActive(false);
    traffic->SetPosition({0, 0, 300});
    traffic->SetActive(true);
    engine.RunFrames(3);
    EXPECT_TRUE(calls.empty());

    // A disabled collider and a destroyed one behave the same way.
    traffic->SetPosition({0, 0, 0});
    engine.Tick();
    calls.clear();
    traffic->GetComponent<BoxCollider>()->SetEnabled(false);
    engine.Tick();
    EXPECT_TRUE(calls.empty());
    traffic->GetComponent<BoxCollider>()->SetEnabled(true);
    engine.Tick();
    calls.clear();
    engine.Destroy(traffic);
    engine.RunFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.overlappingPairCount(), 0);
}

// A road piece hands itself back to its pool in its exit call; the car still hears of the exit.
class ParkOnExit : public PhysicsProbe {
  public:
    void OnVolumeExit(Collider& other) override {
        PhysicsProbe::OnVolumeExit(other);
        node().SetActive(false);
    }
};

TEST_F(Triggers, SelfParkingInExitStillTellsTheOtherSide) {
    // The piece registers first, so its behaviour is called first.
    Node* piece = Box("piece", {0, 0, 0}, glm::vec3(2.0f), true);
    auto* park = piece->AddComponent<ParkOnExit>();
    park->label = "piece";
    park->calls = &calls;
    Node* car = Box("car", {0, 0, 0});
    Kinematic(car);
    Probe(car);
    engine.Tick();
    car->SetPosition({0, 0, 10});
    engine.Tick();
    EXPECT_EQ(calls, (CallList{"piece:enter:car", "car:enter:piece", "piece:exit:car", "car:exit:piece"}));
    EXPECT_FALSE(piece->activeSelf());
}

// Several gates entered in one step report in the order their colliders joined the world.
TEST_F(Triggers, OneStepReportsInRegistrationOrder) {
    Node* c = Box("c", {0, 0, 4}, glm::vec3(1.0f), true);
    Node* a = Box("a", {0, 0, 0}, glm::vec3(1.0f), true);
    Node* b = Box("b", {0, 0, 2}, glm::vec3(1.0f), true);
    for (Node* n : {a, b, c}) Probe(n);
    Node* mover = Box("mover", {0, 10, 2}, glm::vec3(1, 1, 6));
    Kinematic(mover);
    engine.Tick();
    mover->SetPosition({0, 0, 2});
    engine.Tick();
    EXPECT_EQ(calls, (CallList{"c:enter:mover", "a:enter:mover", "b:enter:mover"}));
}

// A falling dynamic ball passes through a trigger slab: enter, then exit, and gravity is unhindered.
TEST_F(Triggers, DynamicBodyFallsThroughTrigger) {
    Node* slab = Box("slab", {0, 0, 0}, glm::vec3(10, 1, 10), true);
    Probe(slab);
    Node* ball = engine.CreateNode("ball");
    ball->SetPosition({0, 5, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    ball->AddComponent<Rigidbody>();
    Probe(ball);
    engine.RunFrames(100);  // 2 s: falls about 19.6 m
    EXPECT_EQ(calls, (CallList{"slab:enter:ball", "ball:enter:slab", "slab:exit:ball", "ball:exit:slab"}));
    EXPECT_LT(ball->position().y, -10.0f);
}

// Pooled copies come from templates: a copy's trigger works like a hand-made one,
// and a behaviour switched off still hears trigger calls (so it can switch itself back on).
TEST_F(Triggers, TemplateCopiesAndDisabledBehaviours) {
    Template* proto = engine.CreateTemplate("traffic");
    auto* volume = proto->root().AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 2, 6};
    proto->root().AddComponent<PhysicsProbe>()->label = "copy";
    Node* car = Box("car", {0, 0, -20});
    Kinematic(car);
    Node* copy = engine.Instantiate(*proto, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
    auto* probe = copy->GetComponent<PhysicsProbe>();
    probe->calls = &calls;
    probe->SetEnabled(false);
    for (int i = 0; i < 40; ++i) {
        car->SetPosition(car->position() + glm::vec3(0, 0, 1));
        engine.Tick();
    }
    EXPECT_EQ(calls, (CallList{"copy:enter:car", "copy:exit:car"}));
    EXPECT_FALSE(proto->root()
                     .GetComponent<BoxCollider>()
                     ->isActiveAndEnabled());  // the prototype is never in the world
    EXPECT_EQ(world.colliderCount(), 2);
}

}  // namespace
}  // namespace zd::test
