#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestEngine.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/services/Log.h"
#include "player/PlayerController.h"
#include "player/ProjectileManager.h"
#include "player/ProjectileObject.h"
#include "player/TutorialTrigger.h"
#include "track_objects/ObstacleObject.h"

namespace Corvane::Player::test {
namespace {

using InfiniteObjects::ObstacleObject;

constexpr int kPlayerLayer = 8;
constexpr int kCoinMagnetLayer = 15;

// A run controller (for its pause), and the player at the origin facing +z
// with a projectile launcher whose projectiles (a kinematic trigger ball)
// fly at `speed` for `range` units from a point one unit ahead of it.
struct ProjectileFixture {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;
    Game::GameManager* gm = nullptr;
    PlayerController* player = nullptr;
    ProjectileManager* launcher = nullptr;

    explicit ProjectileFixture(float speed = 10.0f, float range = 20.0f, double frameTime = 1.0 / 60.0) {
        engine = zd::test::EngineBuilder().Log(log).FrameTime(frameTime).Make();
        auto& physics = engine->Get<zd::PhysicsWorld>();
        physics.SetLayerName(kPlayerLayer, "Player");
        physics.SetLayerName(kCoinMagnetLayer, "CoinMagnet");

        zd::Template* ball = engine->CreateTemplate("Projectile");
        auto* p = ball->root().AddComponent<ProjectileObject>();
        p->speed = speed;
        p->destroyDistance = range;
        ball->root().AddComponent<zd::SphereCollider>()->isTrigger = true;
        ball->root().AddComponent<zd::Rigidbody>()->isKinematic = true;

        gm = engine->CreateNode("Game")->AddComponent<Game::GameManager>();
        zd::Node* runner = engine->CreateNode("Runner");
        runner->layer = kPlayerLayer;
        runner->AddComponent<zd::CapsuleCollider>();
        player = runner->AddComponent<PlayerController>();
        player->attackType = AttackType::Projectile;
        launcher = runner->AddComponent<ProjectileManager>();
        launcher->projectileTemplate.target = ball;
        launcher->spawnPositionOffset = {0.0f, 0.5f, 1.0f};
        launcher->reloadTime = 0.1f;
        engine->Tick();
    }

    ProjectileObject* Flying(std::size_t i) const {
        ProjectileObject* p = i < launcher->pool.size() ? launcher->pool[i].get() : nullptr;
        return p && p->IsActive() ? p : nullptr;
    }
    // A collider `z` units ahead on `layer`.
    zd::Node* Wall(const std::string& name, float z, int layer = 0) const {
        zd::Node* n = engine->CreateNode(name);
        n->layer = layer;
        n->SetPosition({0.0f, 0.5f, z});
        n->AddComponent<zd::BoxCollider>()->isTrigger = true;
        return n;
    }
};

// An accepted Fire launches one projectile (at the next frame, after a
// fire delay of 0) straight ahead of the player; a second Fire inside the
// reload time is ignored.
TEST(Projectiles, FireLaunchesAlongThePlayersHeadingOncePerReload) {
    ProjectileFixture f;
    f.player->node().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    EXPECT_TRUE(f.launcher->CanFire());
    f.launcher->Fire();
    EXPECT_FALSE(f.launcher->CanFire());
    f.engine->Tick();
    f.engine->RunFrames(3);
    f.launcher->Fire();
    EXPECT_EQ(f.launcher->pool.size(), 1u);
    ProjectileObject* p = f.Flying(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->node().parent(), nullptr) << "flies in the world";
    EXPECT_NEAR(p->node().position().x, 1.0f + 10.0f * 3.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(p->node().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(p->node().eulerAngles().y, 90.0f, 1e-3f);
    f.engine->RunFrames(3);
    EXPECT_TRUE(f.launcher->CanFire());
}

// The range is exceeded, not reached: a flight of exactly the range goes
// on, the next step ends it, back under the player.
TEST(Projectiles, RangeEndsTheFlightOnceExceeded) {
    ProjectileFixture f(4.0f, 3.0f, 0.25);  // one unit per frame
    f.launcher->Fire();
    f.engine->Tick();
    ProjectileObject* p = f.Flying(0);
    ASSERT_TRUE(p);
    f.engine->RunFrames(3);
    EXPECT_FLOAT_EQ(p->distanceTravelled, 3.0f);
    EXPECT_TRUE(p->IsActive());
    f.engine->Tick();
    EXPECT_FALSE(p->IsActive());
    EXPECT_EQ(p->node().parent(), &f.player->node());
}

// The pool is a ring: a launch while the projectile at the cursor still
// flies makes a new one there; once they are back they are reused.
TEST(Projectiles, PoolGrowsOnlyWhileItsProjectilesFly) {
    ProjectileFixture f;
    f.launcher->Fire();
    f.engine->RunFrames(12);
    f.launcher->Fire();
    f.engine->Tick();
    EXPECT_EQ(f.launcher->pool.size(), 2u);
    ProjectileObject* first = f.launcher->pool[1].get();  // moved one place back
    ProjectileObject* second = f.launcher->pool[0].get();
    EXPECT_TRUE(first->IsActive() && second->IsActive());
    f.engine->RunFrames(3 * 60);
    EXPECT_FALSE(first->IsActive() || second->IsActive());
    f.launcher->Fire();
    f.engine->RunFrames(12);
    f.launcher->Fire();
    f.engine->Tick();
    EXPECT_EQ(f.launcher->pool.size(), 2u) << "both reused";
    EXPECT_TRUE(first->IsActive() && second->IsActive());
}

// What a projectile meets: a destructible obstacle is attacked and stops
// it; another obstacle or anything else stops it unharmed; the player, the
// coin-magnet volume and a tutorial hint's volume are flown through.
TEST(Projectiles, HittingThings) {
    struct Case {
        const char* what;
        int layer;
        bool obstacle, destructible;
        bool stopped;
        bool tutorial = false;
    };
    const Case cases[] = {
        {"destructible obstacle", 0, true, true, true},
        {"solid obstacle", 0, true, false, true},
        {"coin or platform", 0, false, false, true},
        {"another player collider", kPlayerLayer, false, false, false},
        {"coin magnet", kCoinMagnetLayer, false, false, false},
        {"tutorial hint", 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectileFixture f;
        zd::Node* target = f.Wall("Target", 6.0f, c.layer);
        if (c.tutorial) target->AddComponent<TutorialTrigger>();
        ObstacleObject* obstacle = nullptr;
        zd::Animation* destruction = nullptr;
        if (c.obstacle) {
            destruction = target->AddComponent<zd::Animation>();
            destruction->AddClip({"Destruction", 1.0f});
            destruction->playAutomatically = false;
            obstacle = target->AddComponent<ObstacleObject>();
            obstacle->isDestructible = c.destructible;
            obstacle->destructionAnimation = destruction;
        }
        f.engine->Tick();
        f.launcher->Fire();
        f.engine->RunFrames(45);  // 0.75 s: 7.5 units, through the target at 6
        ProjectileObject* p = f.launcher->pool[0].get();
        EXPECT_EQ(!p->IsActive(), c.stopped);
        if (obstacle) {
            EXPECT_EQ(!obstacle->CollidesWithPlayer(), c.destructible) << "attacked";
            EXPECT_EQ(destruction->IsPlaying("Destruction"), c.destructible) << "destroyed after its delay";
        }
    }
}

// A pause of the run holds the launch wait (it keeps what is left of it)
// and holds a flying projectile where it is.
TEST(Projectiles, PausesWithTheRun) {
    ProjectileFixture f;
    f.launcher->fireDelay = 1.0f;
    f.launcher->Fire();
    f.engine->RunFrames(24);  // 0.4 s
    f.gm->PauseGame(true);
    f.engine->RunFrames(5 * 60);
    EXPECT_TRUE(f.launcher->pool.empty());
    f.gm->PauseGame(false);
    f.engine->RunFrames(34);
    EXPECT_TRUE(f.launcher->pool.empty()) << "0.57 s of the remaining 0.6";
    f.engine->RunFrames(3);
    ProjectileObject* p = f.Flying(0);
    ASSERT_TRUE(p);

    f.gm->PauseGame(true);
    const glm::vec3 held = p->node().position();
    f.engine->RunFrames(60);
    EXPECT_EQ(p->node().position(), held);
    f.gm->PauseGame(false);
    f.engine->RunFrames(6);
    EXPECT_NEAR(p->node().position().z, held.z + 1.0f, 1e-3f);
}

// The controller binds the launcher only with the Projectile attack type,
// and hands it the run's resets and the track's height changes.
TEST(Projectiles, BoundByThePlayerControllersAttackType) {
    ProjectileFixture f;
    EXPECT_EQ(f.player->projectileManager.get(), f.launcher);
    f.launcher->Fire();
    f.engine->Tick();
    ProjectileObject* p = f.Flying(0);
    ASSERT_TRUE(p);
    f.player->TransitionHeight(2.0f);
    EXPECT_NEAR(p->node().position().y, -1.5f, 1e-4f);
    f.launcher->fireData.duration = 0.7f;
    f.player->ResetValues(false);
    EXPECT_EQ(f.launcher->fireData.duration, 0.0f);

    for (AttackType type : {AttackType::None, AttackType::Fixed}) {
        zd::Node* other = f.engine->CreateNode("Other");
        auto* controller = other->AddComponent<PlayerController>();
        controller->attackType = type;
        other->AddComponent<ProjectileManager>();
        f.engine->Tick();
        EXPECT_FALSE(controller->projectileManager) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace Corvane::Player::test
