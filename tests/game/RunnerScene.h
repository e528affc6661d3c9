#pragma once
// A runner scene built in code for the run controller's tests: the managers,
// a camera with three audio sources and the camera controller, the input
// controller, a character template (player controller and capsule), an
// optional chase template, and an optional floor on the layer "Platform".
// Every collaborator writes to one call log.

#include <memory>

#include "game/AudioManager.h"
#include "game/CallLog.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/MissionManager.h"
#include "game/PowerUpManager.h"
#include "game/StaticData.h"
#include "generation/InfiniteObjectGenerator.h"
#include "gui/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/InputController.h"
#include "player/PlayerController.h"

namespace Corvane::Game::test {

struct RunnerOptions {
    bool allowRevives = true;
    int reviveCost = 5;
    bool chaser = true;
    bool floor = true;
    float floorTop = 0.0f;       // height of the floor's top face
    float capsuleCentre = 1.0f;  // height of the player capsule's centre in its node
    glm::vec3 playerStart{0.0f, 3.0f, 0.0f};
    bool dataManagerLast = false;  // the data manager's node after the run controller's
};

class RunnerScene {
  public:
    static constexpr int kPlatformLayer = 8;

    explicit RunnerScene(RunnerOptions options = {});

    // Loads the scene and runs the first frame (every Start).
    void Load();
    // Points every collaborator at `calls` (the player's and chaser's after they exist).
    void AttachCallLog();

    RunnerOptions options;
    CallLog calls;  // before the engine: collaborators write to it while the engine shuts down
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;

    GameManager* gm = nullptr;
    DataManager* dm = nullptr;
    StaticData* sd = nullptr;
    GUIManager* gui = nullptr;
    AudioManager* audio = nullptr;
    PowerUpManager* powerUps = nullptr;
    MissionManager* missions = nullptr;
    InfiniteGenerator::InfiniteObjectGenerator* generator = nullptr;
    ::InputController* input = nullptr;
    Player::CameraController* camera = nullptr;
    zd::Node* floor = nullptr;

    Player::PlayerController* player() const { return gm->playerController.get(); }
    Player::ChaseController* chaser() const { return gm->chaseController.get(); }
    zd::AudioSource* music() const;
};

}  // namespace Corvane::Game::test
