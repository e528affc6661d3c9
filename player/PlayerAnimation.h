#pragma once
// The behaviour on the runner character that plays its animations, in one
// of two modes: with the clip animation component (useMecanim false) clips
// are played and cross-faded by name on blend layers (run 0; strafes, jump,
// slide and attack 1; the deaths 2; idle 3); with the animator, the same
// actions set the boolean parameters named like the clips and the float
// "Speed", and each boolean is cleared as soon as the state machine moves
// into the matching state. The animation of the scene node named "sky"
// runs with the run.
//
// Init binds the components and sets the clips up; Start calls it, and
// Idle binds the clip animation itself, so that a store preview (whose
// behaviours never start) still stands idle. While enabled, Run follows the
// run controller's OnStartGame and every pause of the run holds the
// animation; a resume gives each clip back the rate it had (the run clip's
// follows the run's speed).

#include <string>
#include <vector>

#include "game/RunnerAnimation.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"

namespace zd {
class Animation;
class Animator;
class Node;
}  // namespace zd

namespace Corvane::Game {
class GameManager;
}

namespace Corvane::Player {

class PlayerAnimation : public Game::RunnerAnimation {
    ZD_COMPONENT(PlayerAnimation)
  public:
    bool useMecanim = false;                         // the animator instead of the clips, default false
    float runTransitionTime = 0.0f;                  // seconds of cross-fade into the run clip, default 0
    std::string runAnimationName = "Run";            // run clip
    std::string runJumpAnimationName = "RunJump";    // jump clip / animator boolean
    std::string runSlideAnimationName = "RunSlide";  // slide clip / boolean
    std::string runRightStrafeAnimationName = "RunRightStrafe";  // strafe-right clip / boolean
    std::string runLeftStrafeAnimationName = "RunLeftStrafe";    // strafe-left clip / boolean
    std::string attackAnimationName = "Attack";                  // attack clip / boolean
    std::string backwardDeathAnimationName = "BackwardDeath";    // falling backwards / boolean
    std::string forwardDeathAnimationName = "ForwardDeath";      // falling forwards / boolean
    std::string idleAnimationName = "Idle";                      // idle clip
    float slowRunSpeed = 1.0f;  // run clip's playback rate at the slow end of the speed range, default 1
    float fastRunSpeed = 1.0f;  // run clip's playback rate at the fast end, default 1

    zd::Ref<zd::Node> sky;                 // the scene node named "sky"; may be absent
    zd::Ref<zd::Animation> thisAnimation;  // clip animation of this node
    zd::Ref<zd::Animator> thisAnimator;    // animator of this node
    int jumpHash = 0;                      // full-path hashes of the animator's action states
    int slideHash = 0;
    int attackHash = 0;
    int leftStrafeHash = 0;
    int rightStrafeHash = 0;
    int forwardDeathHash = 0;
    int backwardDeathHash = 0;

    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Binds the components and sets the clips up; once is enough.
    void Init();
    void Run() override;
    void Idle() override;
    // `speed`: the animator's "Speed"; `t` (0 .. 1): where the run's speed
    // is in its range, for the run clip's rate.
    void SetRunSpeed(float speed, float t);
    void Strafe(bool right);
    void Jump();
    void Slide();
    void Attack();
    void GameOver(Game::GameOverType gameOverType);
    void ResetValues();
    void OnPauseGame(bool paused);

    bool initialized() const { return initialized_; }

  private:
    // An action over the run: its animator boolean set, or its clip faded in over `fadeLength` seconds.
    void PlayAction(const std::string& name, float fadeLength);
    void PlaySky(bool play);
    void Subscribe();

    zd::Ref<Game::GameManager> gameManager_;  // whose events this follows while enabled
    bool initialized_ = false;
    bool paused_ = false;
    std::vector<float> pausedSpeeds_;  // the clips' rates before the pause, in state order
};

}  // namespace Corvane::Player
