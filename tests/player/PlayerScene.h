#pragma once
// A runner scene built in code around the real player parts: the run
// controller, the player data and the power-up manager as they are; the
// character template (player controller with its effects, capsule, kinematic
// body and coin magnet volume) and the chase template (chase controller,
// clips, attack effect) that the run controller instantiates; the input
// controller, the camera controller, and two small stand-ins: a generator
// with a table of pending branches, and a GUI that writes down the tutorial
// hints it is asked for. Platforms are added by the tests on the layer
// "Platform". Fixed frames of 1/60 s, one physics step each.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/GameManager.h"
#include "game/Screens.h"
#include "game/Track.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "track_objects/PlatformObject.h"

namespace zd {
class ParticleSystem;
}

namespace Corvane::Game {
class DataManager;
class PowerUpManager;
}  // namespace Corvane::Game

class InputController;

namespace Corvane::Player {
class CameraController;
class ChaseController;
class PlayerController;
}  // namespace Corvane::Player

namespace Corvane::Player::test {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kPlatformLayer = 10;
inline constexpr int kFloorLayer = 11;
inline constexpr int kObstacleLayer = 13;
inline constexpr int kPlatformJumpLayer = 14;
inline constexpr int kCoinMagnetLayer = 15;
inline constexpr int kCoinLayer = 16;

// The generator as the player meets it: lanes slotDistance apart, and a turn
// taken when its heading matches the pending branch on that side (within
// 0.01 degrees), which then becomes the track with `branchOffset` as its
// axis offset. A turn that matches nothing leaves the track running the
// other way; one away from a turn platform stops the track growing.
class TrackStandIn final : public Game::Track {
    ZD_COMPONENT(TrackStandIn)
  public:
    float slotDistance = 2.0f;
    float rightBranchHeading = -1.0f;  // degrees; -1: no branch on that side
    float leftBranchHeading = -1.0f;
    glm::vec3 branchOffset{0.0f};  // GetTurnOffset once a branch is taken
    glm::vec3 moveDirection{0.0f, 0.0f, 1.0f};
    glm::vec3 spawnDirection{0.0f, 0.0f, 1.0f};
    glm::vec3 turnOffset{0.0f};
    bool stopObjectSpawns = false;
    std::vector<std::string> calls;

    void ResetValues() override {}
    bool ShowStartupObjects(bool) override { return false; }
    void SpawnObjectRun(bool) override {}
    void ReadyFromReset() override {}
    void PrepareForRevive(bool retry) override;
    void MoveObjects(float moveDistance) override;
    const glm::vec3& GetMoveDirection() const override { return moveDirection; }
    void SetMoveDirection(const glm::vec3& d) override { moveDirection = d; }
    bool UpdateSpawnDirection(const glm::vec3& newDirection, bool setMoveDirection, bool rightTurn,
                              bool playerAboveTurn, glm::vec3& turnOffset) override;
    glm::vec3 GetTurnOffset() const override { return turnOffset; }
    float GetSlotDistance() const override { return slotDistance; }
    float GetReviveMoveBackDistance() const override { return -20.0f; }
};

class ScreensStandIn final : public Game::Screens {
    ZD_COMPONENT(ScreensStandIn)
  public:
    std::vector<std::string> tutorials;  // "show Turn", "hide Turn", ...
    Game::GUIState shown = Game::GUIState::MainMenu;

    void ShowGUI(Game::GUIState state) override { shown = state; }
    void ActivatePowerUp(Game::PowerUpTypes, bool, float) override {}
    void SetInGameScore(int) override {}
    void SetInGameCoinCount(int, bool) override {}
    void ShowInGameMissionCompletePanel(const std::string&) override {}
    void ShowTutorial(bool show, Game::TutorialType tutorial) override;
};

class PlayerScene {
  public:
    PlayerScene();

    // Before Load: the templates' controllers, to change their settings.
    PlayerController& runnerSettings() const;
    ChaseController& chaserSettings() const;

    // Loads the scene and runs its first frame (every Start, so Init too).
    void Load();
    // Loads and starts a run.
    void Start();
    void Frames(int n) { engine->RunFrames(n); }

    // A platform on the layer "Platform": its top face at the node's height,
    // `length` long along its own forward axis from its node backwards and
    // forwards by half, 6 wide; `setup` sets its flags.
    template <class F>
    InfiniteObjects::PlatformObject* Platform(const glm::vec3& position, float yaw, F setup,
                                              float length = 20.0f);
    InfiniteObjects::PlatformObject* Platform(const glm::vec3& position, float yaw = 0.0f);

    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;
    zd::Template* runnerTemplate = nullptr;
    zd::Template* chaseTemplate = nullptr;
    CameraController* camera = nullptr;  // in the scene, after Load
    Game::GameManager* gm = nullptr;
    Game::DataManager* dm = nullptr;
    Game::PowerUpManager* powerUps = nullptr;
    TrackStandIn* track = nullptr;
    ::InputController* input = nullptr;
    ScreensStandIn* gui = nullptr;

    PlayerController& player() const;
    ChaseController& chaser() const;
    // The character's effect of that name ("CoinFx", "CollisionFx", "CoinMagnetFx", ...).
    zd::ParticleSystem& Effect(const std::string& name) const;

  private:
    InfiniteObjects::PlatformObject* AddPlatform(const glm::vec3& position, float yaw, float length);

    std::map<std::string, zd::ParticleSystem*> effects_;
};

template <class F>
InfiniteObjects::PlatformObject* PlayerScene::Platform(const glm::vec3& position, float yaw, F setup,
                                                       float length) {
    InfiniteObjects::PlatformObject* p = AddPlatform(position, yaw, length);
    setup(*p);
    return p;
}

}  // namespace Corvane::Player::test
