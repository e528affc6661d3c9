#pragma once
// The behaviour on the runner's camera. Once a run has started it follows
// the player at inGamePosition in the player's local space and turns with
// the player's heading: first in a transition at fixed per-frame steps
// (unless started from a restart, which places it at once), then with
// smoothing. It can hold its height while the player is in the air, and it
// shakes after an obstacle hit. It keeps the screen from dimming.
//
// Idle -> StartGame (the run controller's OnStartGame starts it too) ->
// transitioning -> following -> GameOver -> idle. A shake overlaps any
// state and keeps the per-frame step running on its own until it ends. A
// pause disables it and moves a shake's start on by the pause's length.
// Speeds are per frame.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/FollowCamera.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

namespace zd {
class Node;
}

namespace Corvane::Game {
class GameManager;
}

namespace Corvane::Player {

class PlayerController;

class CameraController : public Game::FollowCamera {
    ZD_COMPONENT(CameraController)
  public:
    static zd::Ref<CameraController> instance;

    // --- settings, in declared order; all default to 0 or false
    glm::vec3 inGamePosition{0.0f};  // the camera's place during a run, in the player's local space
    glm::vec3 inGameRotation{0.0f};  // Euler degrees relative to the player's heading (y adds to its yaw)
    float smoothMoveTime = 0.0f;     // seconds of smoothing of the follow after the transition
    float moveSpeed = 0.0f;          // world units per frame at most during the transition
    float rotationSpeed = 0.0f;      // degrees per frame at most, during and after the transition
    bool steadyHeight = false;       // hold the camera's height while the player is in the air
    float shakeDuration = 0.0f;      // seconds a shake lasts; 0 disables shaking
    float shakeIntensity = 0.0f;     // degrees of the shake at its start; 0 disables shaking

    // --- run state, in declared order
    bool isShaking = false;
    float shakeStartTime = 0.0f;                       // game time the shake began
    float shakeDelta = 0.0f;                           // degrees of amplitude lost per second
    float currentShakeIntensity = 0.0f;                // degrees
    glm::vec3 targetPosition{0.0f};                    // the follow offset in the player's local space
    glm::quat targetRotation = zd::kIdentityRotation;  // relative to the player's heading
    bool transitioning = false;
    bool gameActive = false;
    float verticalOffset = 0.0f;    // world units held below the goal while the player is in the air, >= 0
    glm::vec3 startPosition{0.0f};  // the node's pose when it came alive
    glm::quat startRotation = zd::kIdentityRotation;  //
    zd::Ref<zd::Node> thisTransform;
    zd::Ref<PlayerController> playerController;
    zd::Ref<zd::Node> playerTransform;
    float pauseTime = 0.0f;  // game time of the last pause

    // Squared world units and degrees within which the transition counts as arrived.
    static constexpr float kArrivedSqrDistance = 0.01f;
    static constexpr float kArrivedDegrees = 0.01f;

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void AfterUpdate() override;
    void OnDestroy() override;

    // fromRestart: placed at once instead of moving there.
    void StartGame(bool fromRestart);
    bool IsInGameTransform() const;
    void GameOver(Game::GameOverType gameOverType);
    void AdjustVerticalOffset(float amount);
    void Shake();
    // Back at the pose it had when it came alive.
    void ResetValues();
    // Subscribed to OnPauseGame from StartGame until GameOver.
    void GamePaused(bool paused);

  private:
    // The run controller's OnStartGame.
    void RunStarted() { StartGame(false); }
    void SubscribePause(bool subscribe);

    zd::Ref<Game::GameManager> startSource_;  // whose OnStartGame starts the camera
    zd::Ref<Game::GameManager> pauseSource_;  // whose OnPauseGame GamePaused is subscribed to
};

}  // namespace Corvane::Player
