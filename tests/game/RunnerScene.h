#pragma once
// A runner scene built in code for the run controller's tests: the run
// controller, the player data with its tables and the audio manager, as
// they are, and recording stand-ins (RunParts.h) for every part above them:
// the track, the input, the camera (with the main camera's three audio
// sources), the screens, the power-ups, the missions, a character template
// (stand-in player controller and capsule) and an optional chase template,
// over an optional floor on the layer "Platform". With realPlayer the
// player's parts are the real ones: the character's player controller (on
// the layer "Player", with a kinematic body), the chase controller, the
// camera controller and the input controller.

#include <memory>

#include "RunParts.h"
#include "game/AudioManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/MissionManager.h"
#include "game/PowerUpManager.h"
#include "game/StaticData.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd {
class AudioSource;
}

class InputController;

namespace Corvane::Player {
class CameraController;
class ChaseController;
class PlayerController;
}  // namespace Corvane::Player

namespace Corvane::Game::test {

struct RunnerOptions {
    bool allowRevives = true;
    int reviveCost = 5;
    bool chaser = true;
    bool floor = true;
    float floorTop = 0.0f;       // height of the floor's top face
    float capsuleCentre = 1.0f;  // height of the player capsule's centre in its node
    glm::vec3 playerStart{0.0f, 3.0f, 0.0f};
    bool airborne = false;                  // the player stays enabled after a game over
    bool dataManagerLast = false;           // the data manager's node after the run controller's
    bool realPowerUps = false;              // the power-up manager itself instead of its stand-in
    bool realMissions = false;              // the mission manager itself instead of its stand-in
    float scoreMultiplierIncrement = 0.5f;  // the mission manager's, with realMissions
    bool realPlayer = false;                // the player's controllers themselves instead of stand-ins
};

class RunnerScene {
  public:
    static constexpr int kPlatformLayer = 8;
    static constexpr int kPlayerLayer = 9;

    explicit RunnerScene(RunnerOptions options = {});

    // Loads the scene and runs the first frame (every Start).
    void Load();
    // From now on every stand-in (the player's and the chaser's once they
    // exist) writes to `calls`.
    void RecordCalls();

    RunnerOptions options;
    Calls calls;  // before the engine: stand-ins write to it while the engine shuts down
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;

    GameManager* gm = nullptr;
    DataManager* dm = nullptr;
    StaticData* sd = nullptr;
    AudioManager* audio = nullptr;
    FakeScreens* gui = nullptr;
    FakePowerUps* powerUps = nullptr;          // without realPowerUps
    PowerUpManager* powerUpManager = nullptr;  // with realPowerUps
    FakeMissions* missions = nullptr;          // without realMissions
    MissionManager* missionManager = nullptr;  // with realMissions
    FakeTrack* track = nullptr;
    FakeInput* input = nullptr;                            // without realPlayer
    ::InputController* inputController = nullptr;          // with realPlayer
    FakeCamera* camera = nullptr;                          // without realPlayer
    Player::CameraController* cameraController = nullptr;  // with realPlayer
    zd::Node* floor = nullptr;

    FakeCharacter* player() const;
    FakeChaser* chaser() const;
    Player::PlayerController* playerController() const;  // with realPlayer
    Player::ChaseController* chaseController() const;    // with realPlayer
    zd::AudioSource* music() const;
};

}  // namespace Corvane::Game::test
