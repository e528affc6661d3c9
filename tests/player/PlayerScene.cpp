#include "PlayerScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestEngine.h"
#include "game/DataManager.h"
#include "game/PowerUpManager.h"
#include "game/StaticData.h"
#include "game/shared/EnumNames.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/CoinMagnetTrigger.h"
#include "player/InputController.h"
#include "player/PlayerController.h"

namespace Corvane::Player::test {

ZD_DEFINE_COMPONENT(TrackStandIn)
ZD_DEFINE_COMPONENT(ScreensStandIn)

void TrackStandIn::PrepareForRevive(bool retry) {
    calls.push_back(retry ? "PrepareForRevive(true)" : "PrepareForRevive(false)");
    // A refused turn changes moveDirection but not spawnDirection, so this puts the run back on
    // the last branch taken. After a refused right turn off a +z track, +x becomes +z again.
    moveDirection = spawnDirection;
}

void TrackStandIn::MoveObjects(float moveDistance) {
    // std::to_string writes six decimals, so a distance of 0.5 is logged as
    // "MoveObjects(0.500000)".
    calls.push_back("MoveObjects(" + std::to_string(moveDistance) + ")");
}

bool TrackStandIn::UpdateSpawnDirection(const glm::vec3& newDirection, bool setMoveDirection, bool rightTurn,
                                        bool playerAboveTurn, glm::vec3& offset) {
    // Cleared first, so the caller gets a zero offset on both paths that return false.
    offset = glm::vec3(0.0f);
    // When this flag is false, a branch can be taken without touching moveDirection; the curved
    // turn test expects it still at +z after the turn.
    if (setMoveDirection) moveDirection = newDirection;
    if (!playerAboveTurn) {
        stopObjectSpawns = true;
        return false;
    }
    const float branch = rightTurn ? rightBranchHeading : leftBranchHeading;
    // The -1 marker fails the first test, so a side without a branch refuses. With 90 pending on
    // the right, a turn to +x has heading 90 and matches; the small tolerance absorbs float
    // rounding.
    if (branch >= 0.0f && std::abs(zd::Heading(newDirection) - branch) < 0.01f) {
        spawnDirection = newDirection;
        // Sets both the caller's output and the member behind GetTurnOffset, so the two agree
        // after a taken turn.
        turnOffset = offset = branchOffset;
        (rightTurn ? rightBranchHeading : leftBranchHeading) = -1.0f;  // taken
        return true;
    }
    // Refused above a turn: the run heads the new way whatever setMoveDirection says, while
    // spawnDirection, turnOffset and the pending branch stay as they were.
    moveDirection = newDirection;
    return false;
}

void ScreensStandIn::ShowTutorial(bool show, Game::TutorialType tutorial) {
    tutorials.push_back(std::string(show ? "show " : "hide ") +
                        std::string(Game::NameOf(tutorial, Game::kTutorialTypeNames)));
}

namespace {

// The node takes the effect's name, which Load later uses as its lookup key, so names within the
// runner must be unique. With playOnCreate off, an effect seen playing was started by the code
// under test.
zd::ParticleSystem* AddEffect(zd::Engine& e, zd::Node& parent, const char* name) {
    zd::Node* n = e.CreateNode(name, &parent);
    auto* fx = n->AddComponent<zd::ParticleSystem>();
    fx->playOnCreate = false;
    fx->looping = false;
    fx->duration = 1.0f;
    fx->startLifetime = 0.5f;
    return fx;
}

}  // namespace

PlayerScene::PlayerScene() {
    engine = zd::test::EngineBuilder().Log(log).Seed(1).Make();
    auto& physics = engine->Get<zd::PhysicsWorld>();
    physics.SetLayerName(kPlayerLayer, "Player");
    physics.SetLayerName(kPlatformLayer, "Platform");
    physics.SetLayerName(kFloorLayer, "Floor");
    physics.SetLayerName(kObstacleLayer, "Obstacle");
    physics.SetLayerName(kPlatformJumpLayer, "PlatformJump");
    physics.SetLayerName(kCoinMagnetLayer, "CoinMagnet");
    physics.SetLayerName(kCoinLayer, "Coin");
    engine->SetFixedDeltaTime(1.0f / 60.0f);

    runnerTemplate = engine->CreateTemplate("Runner");
    zd::Node& root = runnerTemplate->root();
    root.layer = kPlayerLayer;
    auto* pc = root.AddComponent<PlayerController>();
    root.AddComponent<zd::CapsuleCollider>()->center = glm::vec3(0.0f, 1.0f, 0.0f);
    auto* body = root.AddComponent<zd::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    pc->coinCollectionParticleSystem = AddEffect(*engine, root, "CoinFx");
    pc->secondaryCoinCollectionParticleSystem = AddEffect(*engine, root, "SecondaryCoinFx");
    pc->collisionParticleSystem = AddEffect(*engine, root, "CollisionFx");
    // The order of the names fixes each effect's index in the list, which is the only thing
    // telling them apart there; reordering would pair power-ups with other effects.
    for (const char* name : {"DoubleCoinFx", "CoinMagnetFx", "InvincibilityFx", "SpeedIncreaseFx"})
        pc->powerUpParticleSystem.emplace_back(AddEffect(*engine, root, name));
    pc->groundCollisionParticleSystem = AddEffect(*engine, root, "GroundFx");
    zd::Node* magnet = engine->CreateNode("CoinMagnet", &root);
    magnet->layer = kCoinMagnetLayer;
    auto* volume = magnet->AddComponent<zd::SphereCollider>();
    volume->isTrigger = true;
    // Wide enough for the magnet test's coin, 3 units to the side and 1 up, about 3.16 from the
    // runner's node.
    volume->radius = 4.0f;
    magnet->AddComponent<CoinMagnetTrigger>();
    magnet->SetActive(false);
    pc->coinMagnetTrigger = magnet;

    chaseTemplate = engine->CreateTemplate("Chaser");
    zd::Node& chaseRoot = chaseTemplate->root();
    auto* cc = chaseRoot.AddComponent<ChaseController>();
    auto* clips = chaseRoot.AddComponent<zd::Animation>();
    clips->playAutomatically = false;
    clips->AddClip({"Idle", 1.0f, zd::WrapMode::Loop});
    clips->AddClip({"Run", 1.0f, zd::WrapMode::Loop});
    clips->AddClip({"Attack", 1.0f, zd::WrapMode::Once});
    cc->attackParticles = AddEffect(*engine, chaseRoot, "AttackFx");
    cc->spawnPosition = glm::vec3(0.0f, 0.0f, -30.0f);
    cc->hiddenDistance = glm::vec3(0.0f, 0.0f, -12.0f);
    cc->visibleDistance = glm::vec3(0.0f, 0.0f, -3.0f);
    cc->moveSpeed = 0.5f;
    cc->rotateSpeed = 5.0f;
    cc->smoothMoveTime = 0.05f;
    cc->previewDuration = 3.0f;
    cc->visibleDuration = 2.0f;

    // The callback captures this and writes its members, so the PlayerScene must stay at the same
    // address until the scene is loaded.
    engine->RegisterScene("Runner", [this](zd::Engine& e) {
        zd::Node* managers = e.CreateNode("Managers");
        auto* sd = managers->AddComponent<Game::StaticData>();
        sd->characterCount = 1;
        sd->characterCost = {0};
        sd->characterTemplate.resize(1);
        sd->characterTemplate[0].target = runnerTemplate;
        sd->chaseObjectTemplate.target = chaseTemplate;
        sd->totalPowerUpLevels = 3;
        // Ten seconds at every level, which is 600 frames of 1/60 s.
        sd->powerUpLength.assign(16, 10.0f);
        sd->powerUpCost.assign(12, 100);
        dm = managers->AddComponent<Game::DataManager>();
        gm = managers->AddComponent<Game::GameManager>();
        powerUps = managers->AddComponent<Game::PowerUpManager>();
        track = e.CreateNode("Generator")->AddComponent<TrackStandIn>();
        input = e.CreateNode("Input")->AddComponent<::InputController>();
        gui = e.CreateNode("GUI")->AddComponent<ScreensStandIn>();
        zd::Node* cam = e.CreateNode("Camera");
        cam->SetPositionAndRotation(glm::vec3(0.0f, 10.0f, -20.0f), zd::Euler(30.0f, 0.0f, 0.0f));
        camera = cam->AddComponent<CameraController>();
        camera->inGamePosition = glm::vec3(0.0f, 3.0f, -6.0f);
        camera->inGameRotation = glm::vec3(10.0f, 0.0f, 0.0f);
        camera->moveSpeed = 0.5f;
        camera->rotationSpeed = 5.0f;
        camera->smoothMoveTime = 0.1f;
        camera->shakeDuration = 1.0f;
        camera->shakeIntensity = 4.0f;
        return true;
    });
}

// Changes the template itself, so they reach the character only if made before Load instantiates
// it.
PlayerController& PlayerScene::runnerSettings() const {
    return *runnerTemplate->root().GetComponent<PlayerController>();
}

ChaseController& PlayerScene::chaserSettings() const {
    return *chaseTemplate->root().GetComponent<ChaseController>();
}

void PlayerScene::Load() {
    // ASSERT_TRUE returns from the function it stands in, which therefore has to return void.
    ASSERT_TRUE(engine->LoadSceneNow("Runner"));
    engine->Tick();
    std::vector<zd::ParticleSystem*> effects;
    // Must follow the Tick above, since the run controller creates the character during that first
    // frame.
    player().node().GetComponentsInChildren(effects, true);
    for (zd::ParticleSystem* fx : effects) effects_[fx->node().name] = fx;
}

void PlayerScene::Start() {
    Load();
    gm->StartGame(false);
}

PlayerController& PlayerScene::player() const {
    return *dynamic_cast<PlayerController*>(gm->playerController.get());
}

ChaseController& PlayerScene::chaser() const {
    return *dynamic_cast<ChaseController*>(gm->chaseController.get());
}

// A name that was not collected, or a call before Load, makes at() throw std::out_of_range.
zd::ParticleSystem& PlayerScene::Effect(const std::string& name) const {
    // Taken when the scene loaded: a hit hangs the collision effect under the obstacle.
    return *effects_.at(name);
}

InfiniteObjects::PlatformObject* PlayerScene::AddPlatform(const glm::vec3& position, float yaw,
                                                          float length) {
    zd::Node* n = engine->CreateNode("Platform");
    n->layer = kPlatformLayer;
    n->SetPositionAndRotation(position, zd::Euler(0.0f, yaw, 0.0f));
    auto* box = n->AddComponent<zd::BoxCollider>();
    // Half the box's height of 1 below the node, which puts the top face level with it. A platform
    // at z 10 with length 20 covers z 0 to 20.
    box->center = glm::vec3(0.0f, -0.5f, 0.0f);
    box->size = glm::vec3(6.0f, 1.0f, length);
    return n->AddComponent<InfiniteObjects::PlatformObject>();
}

InfiniteObjects::PlatformObject* PlayerScene::Platform(const glm::vec3& position, float yaw) {
    // Keep this length equal to the default of the overload that takes a setup function, so both
    // make the same platform.
    return AddPlatform(position, yaw, 20.0f);
}

}  // namespace Corvane::Player::test
