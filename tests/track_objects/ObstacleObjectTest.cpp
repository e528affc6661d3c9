#include <gtest/gtest.h>

#include "RunnerStandIn.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "track_objects/MovingObstacleObject.h"
#include "track_objects/MovingObstacleTrigger.h"
#include "track_objects/ObstacleObject.h"

namespace {

using Corvane::InfiniteObjects::MovingObstacleObject;
using Corvane::InfiniteObjects::MovingObstacleTrigger;
using Corvane::InfiniteObjects::ObstacleObject;
using track_test::RunnerStandIn;

// Touched from above, an obstacle the player may run on becomes floor and
// sets the player running; touched level with it, or one the player may
// not run on, it stays an obstacle. Every placement gives its layer back.
TEST(ObstacleObject, RunOnTopOnlyFromAbove) {
    struct Case {
        bool canRunOnTop;
        float playerHeight;  // of the player's node against the obstacle's
        bool attacked;       // no longer reacting to the player
        int layer;
        int runs;
    };
    const Case cases[] = {
        {true, 0.3f, false, track_test::kPlatformLayer, 1},
        {true, -0.2f, false, track_test::kObstacleLayer, 0},
        {false, 0.3f, false, track_test::kObstacleLayer, 0},
        {true, 0.3f, true, track_test::kObstacleLayer, 0},
    };
    for (const Case& c : cases) {
        RunnerStandIn r;
        auto* platform = r.Platform();
        auto* obstacle = r.Place(r.Collidable<ObstacleObject>(
                                     [&c](ObstacleObject& o, zd::Node&) { o.canRunOnTop = c.canRunOnTop; }),
                                 *platform, glm::vec3(0.0f, 0.0f, 5.0f));
        r.e->Tick();
        if (c.attacked) obstacle->ObstacleAttacked();
        r.PlayerTo(glm::vec3(0.0f, c.playerHeight, 5.0f));
        const std::string what = "run on top " + std::to_string(c.canRunOnTop) + ", player at " +
                                 std::to_string(c.playerHeight) + (c.attacked ? ", attacked" : "");
        EXPECT_EQ(obstacle->node().layer, c.layer) << what;
        EXPECT_EQ(r.animation().runs, c.runs) << what;

        platform->Deactivate();
        EXPECT_EQ(obstacle->node().layer, track_test::kObstacleLayer) << what;
        EXPECT_TRUE(obstacle->CollidesWithPlayer()) << what;
    }
}

// An attack stops it reacting at once; its destruction plays after the
// delay; leaving play shows it whole again.
TEST(ObstacleObject, DestructionPlaysAfterTheDelayAndIsUndoneOnDeactivation) {
    RunnerStandIn r;
    auto* platform = r.Platform();
    auto* obstacle = r.Place(r.Collidable<ObstacleObject>([](ObstacleObject& o, zd::Node& root) {
        o.isDestructible = true;
        auto* animation = root.AddComponent<zd::Animation>();
        animation->playAutomatically = false;
        animation->AddClip({"Destruction", 1.0f, zd::WrapMode::Loop});
        o.destructionAnimation = animation;
        auto* particles = root.AddComponent<zd::ParticleSystem>();
        particles->playOnCreate = false;
        o.destructionParticles = particles;
    }),
                             *platform, glm::vec3(0.0f, 0.0f, 5.0f));
    r.e->Tick();
    zd::Animation& animation = *obstacle->destructionAnimation;
    EXPECT_EQ(animation["Destruction"]->wrapMode, zd::WrapMode::Once)
        << "set to play once before its first frame";

    obstacle->ObstacleAttacked();
    EXPECT_FALSE(obstacle->CollidesWithPlayer());
    r.e->RunFrames(11);  // 0.183 s
    EXPECT_FALSE(animation.IsPlaying("Destruction"));
    r.e->RunFrames(2);
    EXPECT_TRUE(animation.IsPlaying("Destruction"));
    EXPECT_TRUE(obstacle->destructionParticles->isPlaying());

    platform->Deactivate();
    EXPECT_FALSE(animation.IsPlaying("Destruction"));
    EXPECT_FLOAT_EQ(animation["Destruction"]->time, 0.0f);
    EXPECT_TRUE(obstacle->CollidesWithPlayer());
}

struct MovingObstacleFixture : ::testing::Test {
    RunnerStandIn r;
    Corvane::InfiniteObjects::PlatformObject* platform = r.Platform();

    // A moving obstacle made by `setup`, placed at `position` facing forward.
    template <class F>
    MovingObstacleObject* Place(const glm::vec3& position, F setup) {
        auto* o = r.Place(r.Collidable<MovingObstacleObject>(
                              [&](MovingObstacleObject& m, zd::Node& root) { setup(m, root); }),
                          *platform, position);
        r.e->Tick();  // its first frame
        return o;
    }
    static zd::Rigidbody* Body(zd::Node& root) {
        auto* body = root.AddComponent<zd::Rigidbody>();
        body->useGravity = false;
        return body;
    }
};

// With no start distance it drives from its placement on: each physics step
// sets its forward speed and takes 3 units per second off its upward speed.
TEST_F(MovingObstacleFixture, DrivesFromItsPlacementWithoutAStartDistance) {
    auto* obstacle = Place(glm::vec3(0.0f, 0.0f, 5.0f), [](MovingObstacleObject& m, zd::Node& root) {
        m.forwardSpeed = 6.0f;
        Body(root);
    });
    EXPECT_TRUE(obstacle->IsMoving());
    const zd::Rigidbody& body = *obstacle->GetComponent<zd::Rigidbody>();
    r.e->RunFrames(3);
    const glm::vec3 v = body.velocity();
    EXPECT_NEAR(v.z, 6.0f, 1e-3f);
    r.e->Tick();
    EXPECT_NEAR(body.velocity().y, v.y - 3.0f, 1e-3f) << "one more step";
    EXPECT_NEAR(body.velocity().z, 6.0f, 1e-3f);
}

// With a start distance of 400 (20 units) it starts once the player is
// nearer than 20 units and runs on the same line, either way.
TEST_F(MovingObstacleFixture, StartsWhenThePlayerIsNearOnTheSameLine) {
    struct Case {
        float distance;
        float playerHeading;
        bool moves;
    };
    const Case cases[] = {{25.0f, 0.0f, false},  {19.0f, 0.0f, true}, {19.0f, 180.0f, true},
                          {19.0f, 90.0f, false}, {19.0f, 5.0f, true}, {19.0f, 10.0f, false}};
    for (const Case& c : cases) {
        auto* obstacle = Place(glm::vec3(0.0f, 0.0f, 40.0f), [](MovingObstacleObject& m, zd::Node&) {
            m.startMoveSquaredDistance = 400.0f;
        });
        EXPECT_FALSE(obstacle->IsMoving());
        r.player().node().SetRotation(zd::Euler(0.0f, c.playerHeading, 0.0f));
        r.player().node().SetPosition(glm::vec3(3.0f, 0.0f, 40.0f - c.distance));
        r.e->Tick();
        EXPECT_EQ(obstacle->IsMoving(), c.moves) << c.distance << " away, player heading " << c.playerHeading;
        obstacle->CollidableDeactivation();
        r.player().node().SetPosition(glm::vec3(0.0f, 0.0f, -100.0f));
    }
}

// Facing the player, it stops for good once its distance to the player
// grows from one frame to the next.
TEST_F(MovingObstacleFixture, StopsForGoodOnceItHasPassedThePlayer) {
    auto* obstacle =
        Place(glm::vec3(5.0f, 0.0f, 0.0f), [](MovingObstacleObject& m, zd::Node&) { m.lookAtPlayer = true; });
    for (float z : {10.0f, 6.0f, 3.0f, 1.0f}) {
        r.PlayerTo(glm::vec3(0.0f, 0.0f, z));
        EXPECT_TRUE(obstacle->IsMoving()) << z;
        EXPECT_GT(zd::Dot(obstacle->node().forward(), glm::vec3(-5.0f, 0.0f, z)),
                  0.99f * std::sqrt(25.0f + z * z))
            << "faces the player at " << z;
    }
    for (float z : {-2.0f, -0.5f, 1.0f}) {
        r.PlayerTo(glm::vec3(0.0f, 0.0f, z));
        EXPECT_FALSE(obstacle->IsMoving()) << z;
        EXPECT_FALSE(obstacle->CollidesWithPlayer()) << z;
    }
}

// Steering towards the player moves it across (x when it runs along z) by
// at most horizontalSpeed a frame, its height unchanged; the player's touch
// stops it, through its own volume or a forwarded one.
TEST_F(MovingObstacleFixture, SteersAcrossTowardsThePlayerUntilTouched) {
    for (bool forwarded : {false, true}) {
        auto* obstacle =
            Place(glm::vec3(0.0f, 0.5f, 20.0f), [forwarded, this](MovingObstacleObject& m, zd::Node& root) {
                m.moveTowardsPlayer = true;
                m.horizontalSpeed = 0.5f;
                if (!forwarded) return;
                root.GetComponent<zd::BoxCollider>()->isTrigger = false;
                root.GetComponent<zd::BoxCollider>()->size = glm::vec3(0.1f);
                zd::Node* front = r.e->CreateNode("Front", &root);
                front->SetLocalPosition(glm::vec3(0.0f, 0.0f, -4.0f));
                front->AddComponent<zd::BoxCollider>()->isTrigger = true;
                front->AddComponent<MovingObstacleTrigger>()->parent = &m;
            });
        r.PlayerTo(glm::vec3(1.2f, 0.0f, 30.0f));
        EXPECT_NEAR(obstacle->node().position().x, 0.5f, 1e-5f) << "a frame of steering";
        r.e->RunFrames(2);
        EXPECT_NEAR(obstacle->node().position().x, 1.2f, 1e-5f) << "the rest of the way in the third frame";
        EXPECT_FLOAT_EQ(obstacle->node().position().y, 0.5f);

        r.PlayerTo(glm::vec3(1.2f, 0.0f, forwarded ? 16.0f : 20.0f));
        EXPECT_FALSE(obstacle->IsMoving()) << (forwarded ? "forwarded" : "own volume");
        EXPECT_FALSE(obstacle->CollidesWithPlayer());
        obstacle->CollidableDeactivation();
        r.player().node().SetPosition(glm::vec3(0.0f, 0.0f, -100.0f));
    }
}

// A pause freezes its body and its per-frame work; on resume it drives on.
TEST_F(MovingObstacleFixture, APauseFreezesItAndResumeDrivesOn) {
    auto* obstacle = Place(glm::vec3(0.0f, 0.0f, 5.0f), [](MovingObstacleObject& m, zd::Node& root) {
        m.forwardSpeed = 6.0f;
        Body(root)->constraints = zd::FreezeFlags::FreezePositionY;
    });
    r.e->RunFrames(5);
    r.gm->PauseGame(true);
    const glm::vec3 paused = obstacle->node().position();
    r.e->RunFrames(10);
    EXPECT_FALSE(obstacle->enabled());
    EXPECT_TRUE(obstacle->GetComponent<zd::Rigidbody>()->isKinematic);
    track_test::ExpectNear(obstacle->node().position(), paused, "frozen");

    r.gm->PauseGame(false);
    r.e->RunFrames(10);
    EXPECT_TRUE(obstacle->enabled());
    EXPECT_NEAR(obstacle->GetComponent<zd::Rigidbody>()->velocity().z, 6.0f, 1e-3f);
    EXPECT_NEAR(obstacle->node().position().z, paused.z + 1.0f, 0.11f) << "ten frames at 6 units a second";
}

}  // namespace
