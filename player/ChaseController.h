#pragma once
// Drives the chasing object: a model that follows the player at an offset
// in the player's local space. It is in view, close behind the player, at
// the start of a run (previewDuration), for a while after Approach
// (visibleDuration; for good once it has approached when the player's
// maxCollisions is not 0) and while its attack effect plays; otherwise it
// falls back to the hidden offset. Never in view while the player is on a
// sloped platform. When the run ends at an obstacle it attacks.
//
// Idle (at its spawn pose) -> following from the run controller's
// OnStartGame -> stopped by itself once the run is over and it has reached
// its in-view place, or by Reset. A pause disables it and its animation and
// moves the preview and approach windows on by the pause's length. Speeds
// are per frame.

#include <string>

#include <glm/vec3.hpp>

#include "game/Chaser.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"

namespace zd {
class Animation;
class Node;
class ParticleSystem;
}  // namespace zd

namespace Corvane::Game {
class GameManager;
}

namespace Corvane::Player {

class PlayerController;

class ChaseController : public Game::Chaser {
    ZD_COMPONENT(ChaseController)
  public:
    static zd::Ref<ChaseController> instance;

    // --- settings, in declared order; offsets in the player's local space
    glm::vec3 spawnPosition{0.0f};    // world position before the first frame and on a full reset
    glm::vec3 spawnRotation{0.0f};    // Euler degrees at those times
    glm::vec3 hiddenDistance{0.0f};   // offset from the player while out of view
    glm::vec3 visibleDistance{0.0f};  // offset while in view; its y is also the height kept above ground
    float moveSpeed = 0.0f;           // world units per frame at most; default 0
    float rotateSpeed = 0.0f;         // degrees per frame at most towards the player's heading; default 0
    float smoothMoveTime = 0.0f;      // seconds of smoothing of the final approach; default 0
    float previewDuration = 0.0f;     // seconds in view after a run starts; default 0
    float visibleDuration = 0.0f;     // seconds in view after Approach; default 0
    zd::Ref<zd::ParticleSystem> attackParticles;  // played with the attack
    std::string idleAnimationName = "Idle";       // clip played on reset
    std::string runAnimationName = "Run";         // clip played when a run starts
    std::string attackAnimationName = "Attack";   // clip played when the player dies at an obstacle

    // --- run state
    float startTime = 0.0f;     // game time the run started
    float approachTime = 0.0f;  // game time of the last Approach; -visibleDuration when a run starts
    float pauseTime = 0.0f;     // game time of the last pause
    int platformLayer = 0;      // mask of "Platform", "PlatformJump" and "Floor"
    bool gameActive = false;    // following
    zd::Ref<PlayerController> playerController;
    zd::Ref<Game::GameManager> gameManager;
    zd::Ref<zd::Node> playerTransform;
    zd::Ref<zd::Node> thisTransform;
    zd::Ref<zd::Animation> thisAnimation;

    // Squared distance below which the last stretch is smoothed instead of stepped.
    static constexpr float kSmoothSqrDistance = 2.0f;

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Subscribed to the run controller's OnStartGame.
    void StartGame();
    void Reset(bool fromRespawn) override;
    void Approach();
    bool IsVisible() const;
    void TransitionHeight(float amount) override;
    void GameOver(Game::GameOverType gameOverType) override;
    // Subscribed to OnPauseGame from StartGame until Reset.
    void GamePaused(bool paused);

  private:
    bool InView(float now) const;
    void PlayClip(const std::string& name);
    void SubscribePause(bool subscribe);

    zd::Ref<Game::GameManager> startSource_;  // whose OnStartGame StartGame is subscribed to
    zd::Ref<Game::GameManager> pauseSource_;  // whose OnPauseGame GamePaused is subscribed to
};

}  // namespace Corvane::Player
