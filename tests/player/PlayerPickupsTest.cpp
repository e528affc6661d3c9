#include <gtest/gtest.h>

#include <string>

#include "PlayerScene.h"
#include "game/DataManager.h"
#include "game/PowerUpManager.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/PlayerController.h"
#include "track_objects/CoinObject.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PowerUpObject.h"

namespace Corvane::Player::test {
namespace {

using Game::PowerUpTypes;
using InfiniteObjects::CoinObject;
using InfiniteObjects::CoinType;
using InfiniteObjects::ObstacleObject;
using InfiniteObjects::PlatformObject;
using InfiniteObjects::PowerUpObject;

// A track piece of type T on `platform` at `at`, with a unit trigger cube on `layer`.
template <class T, class F>
T* Piece(PlayerScene& s, PlatformObject& platform, int layer, const glm::vec3& at, F setup) {
    zd::Template* t = s.engine->CreateTemplate("Piece");
    t->root().layer = layer;
    t->root().AddComponent<zd::BoxCollider>()->isTrigger = true;
    setup(*t->root().AddComponent<T>());
    T* piece = s.engine->Instantiate(*t)->GetComponent<T>();
    piece->Orient(platform, at, zd::kIdentityRotation);
    piece->Activate();
    return piece;
}

// The player's node to `at`; a frame for the volumes to notice.
void RunTo(PlayerScene& s, const glm::vec3& at) {
    s.player().node().SetPosition(at);
    s.engine->Tick();
}

// An obstacle the player runs into reaches the player through the run
// controller: the collision effect plays at the hit, hung under the
// obstacle; the camera shakes; the chaser closes in; the player stumbles
// for stumbleDuration (not at all with 0). Before the run the controller
// is off and takes no hit.
TEST(PlayerObstacle, HitWithAndWithoutStumble) {
    struct Case {
        const char* name;
        float stumbleDuration;
        bool running;
        bool stumbles, reacts;
    };
    for (const Case& c :
         {Case{"stumble", 1.0f, true, true, true}, Case{"no stumble", 0.0f, true, false, true},
          Case{"before the run", 1.0f, false, false, false}}) {
        SCOPED_TRACE(c.name);
        PlayerScene s;
        s.runnerSettings().stumbleDuration = c.stumbleDuration;
        if (c.running) {
            s.Start();
        } else {
            s.Load();
        }
        PlatformObject* platform = s.Platform({0.0f, 0.0f, 10.0f});
        auto* obstacle =
            Piece<ObstacleObject>(s, *platform, kObstacleLayer, {0.0f, 0.5f, 12.0f}, [](ObstacleObject&) {});
        s.engine->Tick();
        RunTo(s, {0.0f, 0.0f, 12.0f});
        PlayerController& p = s.player();
        zd::ParticleSystem& effect = s.Effect("CollisionFx");
        EXPECT_EQ(p.isStumbling, c.stumbles);
        EXPECT_EQ(effect.isPlaying(), c.reacts);
        EXPECT_EQ(effect.node().parent() == &obstacle->node(), c.reacts);
        if (c.reacts) {
            EXPECT_LT(zd::Distance(effect.node().position(), {0.0f, 0.5f, 12.0f}), 1.5f);
        }
        EXPECT_EQ(s.camera->isShaking, c.reacts);
        EXPECT_EQ(s.chaser().IsVisible(), c.reacts);
        s.Frames(62);
        EXPECT_FALSE(p.isStumbling) << "over after a second";
    }
}

// A pause in the middle of a stumble holds its clock and the effects; a
// second hit starts the stumble again.
TEST(PlayerObstacle, PauseHoldsTheStumble) {
    PlayerScene s;
    s.Start();
    PlayerController& p = s.player();
    zd::Node& wall = *s.engine->CreateNode("Wall");
    p.ObstacleCollision(wall, {0.0f, 1.0f, 1.0f});
    s.Frames(30);  // half the stumble
    s.gm->PauseGame(true);
    EXPECT_TRUE(s.Effect("CollisionFx").isPaused());
    EXPECT_FALSE(p.enabled());
    s.Frames(300);
    EXPECT_TRUE(p.isStumbling);
    s.gm->PauseGame(false);
    EXPECT_TRUE(s.Effect("CollisionFx").isPlaying());
    EXPECT_TRUE(p.enabled());
    s.Frames(24);
    EXPECT_TRUE(p.isStumbling);
    s.Frames(8);
    EXPECT_FALSE(p.isStumbling);

    p.ObstacleCollision(wall, {0.0f, 1.0f, 1.0f});
    s.Frames(50);
    p.ObstacleCollision(wall, {0.0f, 1.0f, 1.0f});
    s.Frames(50);
    EXPECT_TRUE(p.isStumbling) << "the second hit's stumble runs its full second";
    s.Frames(12);
    EXPECT_FALSE(p.isStumbling);
}

// Coins of both currencies picked up through their volume glide in, show
// their own effect on the player and count for the run.
TEST(PlayerPickups, CoinsOfBothCurrencies) {
    struct Case {
        CoinType type;
        const char* effect;
        const char* other;
    };
    for (const Case& c : {Case{CoinType::Primary, "CoinFx", "SecondaryCoinFx"},
                          Case{CoinType::Secondary, "SecondaryCoinFx", "CoinFx"}}) {
        const bool primary = c.type == CoinType::Primary;
        SCOPED_TRACE(primary ? "primary" : "secondary");
        PlayerScene s;
        s.Start();
        PlatformObject* platform = s.Platform({0.0f, 0.0f, 10.0f});
        Piece<CoinObject>(s, *platform, kCoinLayer, {0.0f, 1.0f, 12.0f}, [&](CoinObject& coin) {
            coin.coinType = c.type;
            coin.collectSpeed = 0.25f;
        });
        s.engine->Tick();
        RunTo(s, {0.0f, 0.0f, 12.0f});
        s.Frames(10);
        EXPECT_TRUE(s.Effect(c.effect).isPlaying());
        EXPECT_FALSE(s.Effect(c.other).isPlaying());
        EXPECT_EQ(s.dm->GetLevelCoins(primary), 1);
        EXPECT_EQ(s.dm->GetLevelCoins(!primary), 0);
    }
}

// A coin magnet picked up through its volume lights its effect and opens
// the magnet volume, which draws in a coin beside the track, counted once;
// when the power-up runs out both go off again. A player's own volume does
// not count as a coin.
TEST(PlayerPickups, CoinMagnetPowerUp) {
    PlayerScene s;
    s.Start();
    PlayerController& p = s.player();
    PlatformObject* platform = s.Platform({0.0f, 0.0f, 10.0f});
    Piece<PowerUpObject>(s, *platform, kPlatformJumpLayer, {0.0f, 1.0f, 5.0f},
                         [](PowerUpObject& pu) { pu.powerUpType = PowerUpTypes::CoinMagnet; });
    Piece<CoinObject>(s, *platform, kCoinLayer, {3.0f, 1.0f, 15.0f}, [](CoinObject& coin) {
        coin.collectSpeed = 0.5f;
        coin.rotationSpeed = 0.0f;
    });
    s.engine->Tick();
    EXPECT_FALSE(p.coinMagnetTrigger->activeSelf());

    RunTo(s, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(s.powerUps->GetActivePowerUp(), PowerUpTypes::CoinMagnet);
    EXPECT_TRUE(s.Effect("CoinMagnetFx").isPlaying());
    EXPECT_TRUE(p.coinMagnetTrigger->activeSelf());
    EXPECT_EQ(s.dm->GetLevelCoins(true), 0) << "the player's own volumes are not coins";

    RunTo(s, {0.0f, 0.0f, 15.0f});  // three units from the coin: only the magnet reaches it
    s.Frames(15);
    EXPECT_EQ(s.dm->GetLevelCoins(true), 1);
    EXPECT_TRUE(s.Effect("CoinFx").isPlaying());

    s.Frames(600);  // the power-up's ten seconds
    EXPECT_EQ(s.powerUps->GetActivePowerUp(), PowerUpTypes::None);
    EXPECT_FALSE(s.Effect("CoinMagnetFx").isPlaying());
    EXPECT_FALSE(p.coinMagnetTrigger->activeSelf());

    p.ActivatePowerUp(PowerUpTypes::None, true);  // no power-up: no effect, no volume
    EXPECT_FALSE(p.coinMagnetTrigger->activeSelf());
    for (const char* fx : {"DoubleCoinFx", "CoinMagnetFx", "InvincibilityFx", "SpeedIncreaseFx"})
        EXPECT_FALSE(s.Effect(fx).isPlaying()) << fx;
}

// Pausing pauses the effects that play and remembers them; resuming plays
// them again, and the running power-up's effect too, whether it was playing
// or not. Effects that were not playing stay off.
TEST(PlayerPause, EffectsPauseAndResume) {
    PlayerScene s;
    s.Start();
    PlayerController& p = s.player();
    s.gm->ActivatePowerUp(PowerUpTypes::DoubleCoin, true);
    s.Effect("DoubleCoinFx").Stop();
    p.CoinCollected(true);
    s.Frames(5);

    s.gm->PauseGame(true);
    EXPECT_TRUE(s.Effect("CoinFx").isPaused());
    EXPECT_TRUE(p.pauseCoinParticlePlaying);
    EXPECT_FALSE(p.pauseGroundParticlePlaying);
    EXPECT_FALSE(p.enabled());

    s.gm->PauseGame(false);
    EXPECT_TRUE(s.Effect("CoinFx").isPlaying());
    EXPECT_FALSE(p.pauseCoinParticlePlaying);
    EXPECT_TRUE(s.Effect("DoubleCoinFx").isPlaying());
    EXPECT_FALSE(s.Effect("GroundFx").isPlaying());
    EXPECT_FALSE(s.Effect("CollisionFx").isPlaying());
    EXPECT_TRUE(p.enabled());
}

// A run switches the controller on, also after the end of a run switched it
// off: a restarted run takes obstacle hits again.
TEST(PlayerRun, EveryRunSwitchesTheControllerOn) {
    PlayerScene s;
    s.Load();
    PlayerController& p = s.player();
    EXPECT_FALSE(p.enabled());
    s.gm->StartGame(false);
    EXPECT_TRUE(p.enabled());
    s.gm->GameOver(Game::GameOverType::Pit, true);
    EXPECT_FALSE(p.enabled());  // on the ground
    s.Frames(130);
    s.gm->RestartGame(false);
    EXPECT_TRUE(p.enabled());
    zd::Node& wall = *s.engine->CreateNode("Wall");
    p.ObstacleCollision(wall, {0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(p.isStumbling);
}

// The track's height re-based: the player and the camera go down with it.
TEST(PlayerRun, TransitionHeightLowersPlayerAndCamera) {
    PlayerScene s;
    s.Start();
    const float player = s.player().node().position().y;
    const float camera = s.camera->node().position().y;
    s.player().TransitionHeight(3.0f);
    EXPECT_FLOAT_EQ(s.player().node().position().y, player - 3.0f);
    EXPECT_FLOAT_EQ(s.camera->node().position().y, camera - 3.0f);
    s.player().TransitionHeight(-2.0f);  // a descent raises them
    EXPECT_FLOAT_EQ(s.player().node().position().y, player - 1.0f);
}

}  // namespace
}  // namespace Corvane::Player::test
