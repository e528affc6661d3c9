#include "RunnerScene.h"

#include "TestEngine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/Camera.h"
#include "platform/services/MemorySettings.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/InputController.h"
#include "player/PlayerController.h"

namespace Corvane::Game::test {

RunnerScene::RunnerScene(RunnerOptions o) : options(o) {
    engine = zd::test::EngineBuilder().Log(log).Seed(1).Make();  // the same run every time
    engine->Get<zd::PhysicsWorld>().SetLayerName(kPlatformLayer, "Platform");
    engine->Get<zd::PhysicsWorld>().SetLayerName(kPlayerLayer, "Player");

    zd::Template* character = engine->CreateTemplate("Runner");
    character->root().SetPosition(options.playerStart);
    if (options.realPlayer) {
        character->root().layer = kPlayerLayer;
        character->root().AddComponent<Player::PlayerController>();
        auto* body = character->root().AddComponent<zd::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
    } else {
        character->root().AddComponent<FakeCharacter>()->airborne = options.airborne;
    }
    // With the defaults a revived player ends at 0 (floor top) + 1 (centre) + 0.5 = 1.5, well
    // apart from the start height of 3, so a test can tell the two.
    character->root().AddComponent<zd::CapsuleCollider>()->center =
        glm::vec3(0.0f, options.capsuleCentre, 0.0f);
    zd::Template* chase = engine->CreateTemplate("Chaser");
    if (options.realPlayer) {
        chase->root().AddComponent<Player::ChaseController>()->spawnPosition = glm::vec3(0.0f, 0.0f, -30.0f);
    } else {
        chase->root().AddComponent<FakeChaser>();
    }

    // The builder keeps this object's address, so the object must not be moved once constructed;
    // the template pointers are copied because the locals are gone when it runs.
    engine->RegisterScene("Runner", [this, character, chase](zd::Engine& e) {
        zd::Node* managers = e.CreateNode("Managers");
        sd = managers->AddComponent<StaticData>();
        sd->reviveSecondaryCoinCost = options.reviveCost;
        sd->characterCount = 2;
        sd->characterCost = {0, 300};
        sd->characterTemplate.resize(2);
        // Both characters share one template, so either choice yields the same kind of player.
        sd->characterTemplate[0].target = character;
        sd->characterTemplate[1].target = character;
        if (options.chaser) sd->chaseObjectTemplate.target = chase;
        sd->totalPowerUpLevels = 3;
        sd->powerUpLength.assign(16, 10.0f);
        sd->powerUpCost.assign(12, 100);
        // By default the data manager is added ahead of the run controller on the same node; the
        // option adds it afterwards on its own node, so that both orders can be tested.
        if (!options.dataManagerLast) dm = managers->AddComponent<DataManager>();
        gm = managers->AddComponent<GameManager>();
        gm->allowRevives = options.allowRevives;
        if (options.dataManagerLast) dm = e.CreateNode("Data")->AddComponent<DataManager>();
        audio = managers->AddComponent<AudioManager>();
        audio->backgroundMusic.name = "music.ogg";
        audio->gameOver.name = "gameover.ogg";
        gui = e.CreateNode("GUI")->AddComponent<FakeScreens>();
        if (options.realPowerUps) {
            powerUpManager = managers->AddComponent<PowerUpManager>();
        } else {
            powerUps = managers->AddComponent<FakePowerUps>();
        }
        if (options.realMissions) {
            missionManager = managers->AddComponent<MissionManager>();
            missionManager->scoreMultiplierIncrement = options.scoreMultiplierIncrement;
        } else {
            missions = managers->AddComponent<FakeMissions>();
        }
        track = e.CreateNode("Generator")->AddComponent<FakeTrack>();
        if (options.realPlayer) {
            inputController = e.CreateNode("Input")->AddComponent<::InputController>();
        } else {
            input = e.CreateNode("Input")->AddComponent<FakeInput>();
        }

        zd::Node* cam = e.CreateNode("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<zd::Camera>();
        // None of the sources starts by itself, so one that plays was started by the code under
        // test.
        for (int i = 0; i < 3; ++i) cam->AddComponent<zd::AudioSource>()->playOnCreate = false;
        if (options.realPlayer) {
            cameraController = cam->AddComponent<Player::CameraController>();
        } else {
            camera = cam->AddComponent<FakeCamera>();
        }

        if (options.floor) {
            floor = e.CreateNode("Floor");
            floor->layer = kPlatformLayer;
            // The box is 1 high and centred on its node, so the node sits half a unit below the
            // top: floorTop 0 gives a centre at -0.5 and a box from -1 to 0.
            floor->SetPosition({0.0f, options.floorTop - 0.5f, 0.0f});
            floor->AddComponent<zd::BoxCollider>()->size = glm::vec3(20.0f, 1.0f, 200.0f);
        }
        return true;
    });
}

void RunnerScene::Load() {
    engine->LoadSceneNow("Runner");
    engine->Tick();
}

void RunnerScene::RecordCalls() {
    gui->calls = &calls;
    if (powerUps) powerUps->calls = &calls;
    if (missions) missions->calls = &calls;
    track->calls = &calls;
    if (input) input->calls = &calls;
    if (camera) camera->calls = &calls;
    if (FakeCharacter* p = player()) p->calls = &calls;
    if (FakeChaser* c = chaser()) c->calls = &calls;
}

// The cast gives null when the run controller holds another kind of player, which is how
// RecordCalls passes over the real one.
FakeCharacter* RunnerScene::player() const {
    return dynamic_cast<FakeCharacter*>(gm->playerController.get());
}

FakeChaser* RunnerScene::chaser() const {
    return dynamic_cast<FakeChaser*>(gm->chaseController.get());
}

Player::PlayerController* RunnerScene::playerController() const {
    return dynamic_cast<Player::PlayerController*>(gm->playerController.get());
}

Player::ChaseController* RunnerScene::chaseController() const {
    return dynamic_cast<Player::ChaseController*>(gm->chaseController.get());
}

zd::AudioSource* RunnerScene::music() const {
    return audio->backgroundAudio.get();
}

}  // namespace Corvane::Game::test
