#pragma once
// A small runner around the track's collidables: the run controller and the
// player data as they are, a power-up stand-in, and a stand-in player made
// by the run controller from its character template: a node on the layer
// "Player" with a capsule collider and a kinematic body (so trigger volumes
// notice it), a controller and an animation that record what the pickups and
// obstacles ask of them. One physics step per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TrackTestEngine.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/PowerUps.h"
#include "game/RunnerAnimation.h"
#include "game/RunnerCharacter.h"
#include "game/StaticData.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "track_objects/PlatformObject.h"

namespace track_test {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kPlatformLayer = 10;
inline constexpr int kObstacleLayer = 13;
inline constexpr int kCoinMagnetLayer = 15;

class StandInPlayer final : public Corvane::Game::RunnerCharacter {
    ZD_COMPONENT(StandInPlayer)
  public:
    std::vector<std::string> calls;

    void StartGame() override {}
    void GameOver(Corvane::Game::GameOverType) override {}
    void ResetValues(bool) override {}
    void UpdateForwardVector(const glm::vec3&) override {}
    void ActivatePowerUp(Corvane::Game::PowerUpTypes, bool) override {}
    void ObstacleCollision(Corvane::InfiniteObjects::ObstacleObject*, const glm::vec3&) override {
        calls.push_back("ObstacleCollision");
    }
    void TransitionHeight(float amount) override {
        calls.push_back("TransitionHeight " + std::to_string(amount));
    }
    void CoinCollected(bool primaryCoin) override {
        calls.push_back(primaryCoin ? "Coin primary" : "Coin secondary");
    }
};

class StandInAnimation final : public Corvane::Game::RunnerAnimation {
    ZD_COMPONENT(StandInAnimation)
  public:
    int runs = 0;
    void Run() override { ++runs; }
    void Idle() override {}
};

class StandInPowerUps final : public Corvane::Game::PowerUps {
    ZD_COMPONENT(StandInPowerUps)
  public:
    Corvane::Game::PowerUpTypes active = Corvane::Game::PowerUpTypes::None;
    std::vector<Corvane::Game::PowerUpTypes> activated;

    Corvane::Game::PowerUpTypes GetActivePowerUp() const override { return active; }
    void ActivatePowerUp(Corvane::Game::PowerUpTypes type) override {
        active = type;
        activated.push_back(type);
    }
    void DeactivatePowerUp() override { active = Corvane::Game::PowerUpTypes::None; }
    void ResetValues() override { active = Corvane::Game::PowerUpTypes::None; }
};

struct RunnerStandIn {
    TestEngine e;
    Corvane::Game::GameManager* gm = nullptr;
    Corvane::Game::DataManager* dm = nullptr;
    StandInPowerUps* powerUps = nullptr;
    zd::Node* parking = nullptr;  // where collidables rest while out of play

    explicit RunnerStandIn(std::uint32_t seed = 1) : e(seed) {
        auto& physics = e->Get<zd::PhysicsWorld>();
        physics.SetLayerName(kPlayerLayer, "Player");
        physics.SetLayerName(kPlatformLayer, "Platform");
        physics.SetLayerName(kObstacleLayer, "Obstacle");
        physics.SetLayerName(kCoinMagnetLayer, "CoinMagnet");
        e->SetFixedDeltaTime(1.0f / 60.0f);

        zd::Template* character = e->CreateTemplate("Player");
        zd::Node& root = character->root();
        root.layer = kPlayerLayer;
        root.AddComponent<StandInPlayer>();
        root.AddComponent<StandInAnimation>();
        root.AddComponent<zd::CapsuleCollider>()->center = glm::vec3(0.0f, 1.0f, 0.0f);
        auto* body = root.AddComponent<zd::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;

        e->RegisterScene("Runner", [this, character](zd::Engine& engine) {
            zd::Node* managers = engine.CreateNode("Managers");
            auto* sd = managers->AddComponent<Corvane::Game::StaticData>();
            sd->characterCount = 1;
            sd->characterCost = {0};
            sd->characterTemplate.resize(1);
            sd->characterTemplate[0].target = character;
            dm = managers->AddComponent<Corvane::Game::DataManager>();
            gm = managers->AddComponent<Corvane::Game::GameManager>();
            powerUps = managers->AddComponent<StandInPowerUps>();
            parking = engine.CreateNode("Parking");
            return true;
        });
        e->LoadSceneNow("Runner");
        e->Tick();
        // Out of the way of every piece until a test moves it.
        player().node().SetPosition(glm::vec3(0.0f, 0.0f, -100.0f));
    }

    StandInPlayer& player() const { return *dynamic_cast<StandInPlayer*>(gm->playerController.get()); }
    StandInAnimation& animation() const { return *player().GetComponent<StandInAnimation>(); }

    // A platform copy 20 long at the origin, facing forward.
    Corvane::InfiniteObjects::PlatformObject* Platform() {
        zd::Template* t = e->CreateTemplate("Platform");
        t->root().AddComponent<Corvane::InfiniteObjects::PlatformObject>()->collidablePositions = 4;
        auto* p = e->Instantiate(*t)->GetComponent<Corvane::InfiniteObjects::PlatformObject>();
        p->Orient(glm::vec3(0.0f), zd::kIdentityRotation);
        return p;
    }

    // A copy of a collidable template made by `setup` on its root, resting
    // under `parking`, with a unit trigger cube on the obstacle layer.
    template <class T, class F>
    T* Collidable(F setup) {
        zd::Template* t = e->CreateTemplate("Collidable");
        t->root().layer = kObstacleLayer;
        t->root().AddComponent<zd::BoxCollider>()->isTrigger = true;
        setup(*t->root().AddComponent<T>(), t->root());
        T* copy = e->Instantiate(*t)->GetComponent<T>();
        copy->SetParent(parking);
        return copy;
    }
    template <class T>
    T* Collidable() {
        return Collidable<T>([](T&, zd::Node&) {});
    }

    // Places `c` on `platform` at `position`, facing forward, and activates it.
    template <class T>
    T* Place(T* c, Corvane::InfiniteObjects::PlatformObject& platform, const glm::vec3& position) {
        c->Orient(platform, position, zd::kIdentityRotation);
        c->Activate();
        return c;
    }

    // Puts the player (its node: the capsule's foot) at `position` and runs one frame.
    void PlayerTo(const glm::vec3& position) {
        player().node().SetPosition(position);
        e->Tick();
    }
};

}  // namespace track_test
