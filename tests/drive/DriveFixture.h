#pragma once
// A small drive scene built in code: the pool manager node with a road-piece
// pool and a traffic-car pool and the two template lists, the two starters
// under a "Road" parent, the drive game controller with its UI, and a car
// tagged "kocsi" on layer "Player". Trigger calls are made by hand here; the
// scene-file test drives them with real physics.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "drive/CarCrashReaction.h"
#include "drive/DemoScene.h"
#include "drive/DemoScene1.h"
#include "drive/Manager_Game.h"
#include "drive/Spawn_platform.h"
#include "drive/kezdokicsik3.h"
#include "drive/kezdoplatform.h"
#include "drive/kocsidestroy1.h"
#include "drive/pool/PoolsManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/Text.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/social/ScriptedSocialNetwork.h"
#include "platform/social/SocialSdk.h"
#include "social/SaveManager.h"

namespace drive_test {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kTrafficLayer = 9;

// The chase camera's stand-in: the crash reaction stops it by its type name.
class CarChaseCamera : public zd::Behaviour {
    ZD_COMPONENT(CarChaseCamera)
};

struct DriveFixture : ::testing::Test {
    zd::CapturedLog* log = nullptr;
    zd::MemorySettings* settings = nullptr;
    std::unique_ptr<zd::Engine> engine;
    zd::ScriptedSocialNetwork* social = nullptr;

    DriveFixture() {
        engine = zd::test::EngineBuilder().Log(log).Settings(settings).Seed(1234u).Social(social).Make();
        auto& physics = engine->Get<zd::PhysicsWorld>();
        physics.SetLayerName(kPlayerLayer, "Player");
        physics.SetLayerName(kTrafficLayer, "kocsi");
        SaveManager::bestScore = 0;
    }

    // A node on `layer` with a trigger box, to stand for the other side of a trigger call.
    zd::BoxCollider& ColliderOn(int layer, const std::string& name = "Toucher") {
        zd::Node* n = engine->CreateNode(name);
        n->layer = layer;
        auto* c = n->AddComponent<zd::BoxCollider>();
        c->isTrigger = true;
        return *c;
    }

    // --- pools and spawners
    zd::Template* road = nullptr;
    zd::Template* traffic = nullptr;
    Stashbay::PoolsManager* pools = nullptr;
    zd::Node* roadParent = nullptr;

    // The "PoolsManager" node with one pool per template; made first, so it starts first.
    void MakePools(int roadPieces, int trafficCars, bool growth = false) {
        road = engine->CreateTemplate("RoadPiece");
        road->root().AddComponent<Spawn_platform>();
        traffic = engine->CreateTemplate("TrafficCar");
        traffic->root().AddComponent<kocsidestroy1>();
        zd::Node* n = engine->CreateNode("PoolsManager");
        pools = n->AddComponent<Stashbay::PoolsManager>();
        for (auto [t, size] : {std::pair{road, roadPieces}, std::pair{traffic, trafficCars}}) {
            auto pool = std::make_shared<Stashbay::Pool>();
            pool->template_.target = t;
            pool->size = size;
            pool->allowGrowth = growth;
            pools->pools.push_back(pool);
        }
        n->AddComponent<DemoScene>()->templates = {zd::TemplateRef{traffic, {}}};
        n->AddComponent<DemoScene1>()->templates = {zd::TemplateRef{road, {}}};
        roadParent = engine->CreateNode("Road");
    }
    Stashbay::Pool& RoadPool() { return *pools->pools[0]; }
    Stashbay::Pool& TrafficPool() { return *pools->pools[1]; }

    void AddStarters(const glm::vec3& at = {0, 0, 0}) {
        zd::Node* s1 = engine->CreateNode("RoadStarter", roadParent);
        s1->SetPosition(at);
        s1->AddComponent<kezdoplatform>();
        zd::Node* s2 = engine->CreateNode("TrafficStarter", roadParent);
        s2->SetPosition(at);
        s2->AddComponent<kezdokicsik3>();
    }

    // z of every copy of `pool` in use, in hand-out order.
    static std::vector<float> InUseZ(const Stashbay::Pool& pool) {
        std::vector<float> z;
        for (const auto& r : pool.spawned) z.push_back(r->position().z);
        return z;
    }

    // --- the drive game controller and its scene
    Manager_Game* game = nullptr;
    zd::Node* car = nullptr;
    CarCrashReaction* crash = nullptr;
    zd::Node* camera = nullptr;
    zd::Text* scoreText = nullptr;
    zd::Text* nextText = nullptr;
    zd::Image* nextImage = nullptr;
    zd::Button* pauseButton = nullptr;

    zd::Node* Hidden(const std::string& name, zd::Node* parent = nullptr) {
        zd::Node* n = engine->CreateNode(name, parent);
        n->SetActive(false);
        return n;
    }

    void MakeGame() {
        zd::Node* ui = engine->CreateNode("Canvas");
        zd::Node* scoreCount = engine->CreateNode("ScoreCount", ui);
        scoreText = engine->CreateNode("ScoreText", scoreCount)->AddComponent<zd::Text>();
        scoreText->text = "designer";
        nextText = engine->CreateNode("NextText", ui)->AddComponent<zd::Text>();
        nextImage = engine->CreateNode("NextImage", ui)->AddComponent<zd::Image>();
        pauseButton = engine->CreateNode("Pause", ui)->AddComponent<zd::Button>();

        zd::Node* n = engine->CreateNode("GameManager");
        game = n->AddComponent<Manager_Game>();
        game->ScoreCount = scoreCount;
        game->Leaderboard = Hidden("Leaderboard", ui);
        game->pause = &pauseButton->node();
        game->ScoreText = scoreText;
        game->nextPlayerText = nextText;
        game->nextPlayer = nextImage;
        game->unlockchev = Hidden("unlockchev", ui);
        game->unlockf1 = Hidden("unlockf1", ui);
        game->unlocklama = Hidden("unlocklama", ui);
        game->unlocknascar = Hidden("unlocknascar", ui);
        game->post = Hidden("post", ui);

        camera = engine->CreateNode("Camera");
        camera->AddComponent<CarChaseCamera>();
        car = engine->CreateNode("Car");
        car->tag = "kocsi";
        car->layer = kPlayerLayer;
        auto* body = car->AddComponent<zd::Rigidbody>();
        body->useGravity = false;
        body->isKinematic = true;
        car->AddComponent<zd::BoxCollider>();
        crash = car->AddComponent<CarCrashReaction>();
        crash->camera1 = camera;
    }

    // Logs in and answers the score list with `json` (scripted rules answer in order of registration).
    void LogInWithScores(const std::string& json, const std::string& userId = "42") {
        social->SetLoggedIn(true, userId);
        social->On("/app/scores*", zd::ScriptedSocialNetwork::Text(json));
    }

    bool Shown(const zd::Ref<zd::Node>& n) const { return n && n->activeSelf(); }
};

}  // namespace drive_test
