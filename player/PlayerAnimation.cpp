/*
 * Plays the runner's animations through one of two systems, chosen by useMecanim: an Animator
 * driven by booleans and a speed value, or an Animation whose clips are played by name. Init
 * fetches the chosen component and prepares its hashes or clips, and the action methods then share
 * PlayAction. Run and OnPauseGame are driven by the run controller's events while this component
 * is enabled. GameOver leaves a state that ResetValues has to undo before the next run.
 */
#include "player/PlayerAnimation.h"

#include <algorithm>

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/animation/Animator.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(PlayerAnimation, "Corvane.Player.PlayerAnimation")

namespace {

constexpr const char* kSpeedParameter = "Speed";

// A name without a matching clip is skipped silently.
void SetUpClip(zd::Animation& animation, const std::string& name, zd::WrapMode wrap, int layer) {
    if (zd::AnimationState* s = animation[name]) {
        s->wrapMode = wrap;
        s->layer = layer;
    }
}

}  // namespace

void PlayerAnimation::Visit(zd::Fields& f) {
    f.Field("useMecanim", useMecanim);
    f.Field("runTransitionTime", runTransitionTime);
    f.Field("runAnimationName", runAnimationName);
    f.Field("runJumpAnimationName", runJumpAnimationName);
    f.Field("runSlideAnimationName", runSlideAnimationName);
    f.Field("runRightStrafeAnimationName", runRightStrafeAnimationName);
    f.Field("runLeftStrafeAnimationName", runLeftStrafeAnimationName);
    f.Field("attackAnimationName", attackAnimationName);
    f.Field("backwardDeathAnimationName", backwardDeathAnimationName);
    f.Field("forwardDeathAnimationName", forwardDeathAnimationName);
    f.Field("idleAnimationName", idleAnimationName);
    f.Field("slowRunSpeed", slowRunSpeed);
    f.Field("fastRunSpeed", fastRunSpeed);
}

void PlayerAnimation::Start() {
    Init();
    // An empty gameManager_ means that OnEnable found no run controller. Subscribing only in that
    // case keeps each handler from being subscribed twice.
    if (!gameManager_) Subscribe();  // the run controller came alive after this
}

// The flag makes repeat calls do nothing, so clips are set up and hashes computed once.
void PlayerAnimation::Init() {
    if (initialized_) return;
    initialized_ = true;
    if (useMecanim) {
        thisAnimator = GetComponent<zd::Animator>();
        // These are full state paths, because Update compares them with fullPathHash. The state
        // names are fixed here, while the booleans that trigger them are named by the settings.
        jumpHash = zd::Animator::StringToHash("Base Layer.RunJump");
        slideHash = zd::Animator::StringToHash("Base Layer.RunSlide");
        attackHash = zd::Animator::StringToHash("Base Layer.Attack");
        rightStrafeHash = zd::Animator::StringToHash("Base Layer.RunRightStrafe");
        leftStrafeHash = zd::Animator::StringToHash("Base Layer.RunLeftStrafe");
        forwardDeathHash = zd::Animator::StringToHash("Base Layer.ForwardDeath");
        backwardDeathHash = zd::Animator::StringToHash("Base Layer.BackwardDeath");
    } else if (zd::Animation* a = GetComponent<zd::Animation>()) {
        thisAnimation = a;
        // Run and idle are always set up; an action whose name is empty is left out.
        const auto optional = [a](const std::string& name, zd::WrapMode wrap, int layer) {
            if (!name.empty()) SetUpClip(*a, name, wrap, layer);
        };
        // Run is on layer 0, the actions on 1, the deaths on 2 and idle on 3. Strafes and attack
        // end by themselves, while jump and slide hold their last pose until something else
        // replaces them.
        SetUpClip(*a, runAnimationName, zd::WrapMode::Loop, 0);
        optional(runRightStrafeAnimationName, zd::WrapMode::Once, 1);
        optional(runLeftStrafeAnimationName, zd::WrapMode::Once, 1);
        optional(runJumpAnimationName, zd::WrapMode::ClampForever, 1);
        optional(runSlideAnimationName, zd::WrapMode::ClampForever, 1);
        optional(attackAnimationName, zd::WrapMode::Once, 1);
        optional(backwardDeathAnimationName, zd::WrapMode::ClampForever, 2);
        optional(forwardDeathAnimationName, zd::WrapMode::ClampForever, 2);
        SetUpClip(*a, idleAnimationName, zd::WrapMode::Loop, 3);
    }
    sky = engine().Find("sky");
}

void PlayerAnimation::OnEnable() {
    Subscribe();
}

// Has no guard against a second subscription, so callers must make sure that none is held.
void PlayerAnimation::Subscribe() {
    gameManager_ = Game::GameManager::instance;
    if (Game::GameManager* gm = gameManager_.get()) {
        gm->OnPauseGame.Subscribe(this, &PlayerAnimation::OnPauseGame);
        gm->OnStartGame.Subscribe(this, &PlayerAnimation::Run);
    }
}

void PlayerAnimation::OnDisable() {
    if (Game::GameManager* gm = gameManager_.get()) {
        gm->OnPauseGame.Unsubscribe(this, &PlayerAnimation::OnPauseGame);
        gm->OnStartGame.Unsubscribe(this, &PlayerAnimation::Run);
    }
    // Left empty so that a later OnEnable starts from whichever run controller is current then.
    gameManager_ = nullptr;
}

void PlayerAnimation::Update() {
    zd::Animator* animator = useMecanim ? thisAnimator.get() : nullptr;
    if (!animator) return;
    // An action's boolean is cleared once the machine is on its way into the
    // action's state, so that it plays once.
    const int next = animator->GetNextAnimatorStateInfo(0).fullPathHash;
    // Zero means that no transition is under way, so there is no next state to match.
    if (next == 0) return;
    // Pairs each state's hash with the boolean that leads to it. The names are held by pointer,
    // which spares copying seven strings each frame.
    const std::pair<int, const std::string*> actions[] = {
        {jumpHash, &runJumpAnimationName},
        {slideHash, &runSlideAnimationName},
        {attackHash, &attackAnimationName},
        {leftStrafeHash, &runLeftStrafeAnimationName},
        {rightStrafeHash, &runRightStrafeAnimationName},
        {forwardDeathHash, &forwardDeathAnimationName},
        {backwardDeathHash, &backwardDeathAnimationName},
    };
    for (const auto& [hash, name] : actions) {
        if (next != hash) continue;
        animator->SetBool(*name, false);
        return;
    }
}

// The sky is optional: without the node, or without an Animation on it, nothing happens.
void PlayerAnimation::PlaySky(bool play) {
    zd::Node* node = sky.get();
    zd::Animation* skyAnimation = node ? node->GetComponent<zd::Animation>() : nullptr;
    if (!skyAnimation) return;
    if (play) {
        skyAnimation->Play();
    } else {
        skyAnimation->Stop();
    }
}

void PlayerAnimation::Run() {
    // StopAll reaches beyond the run clip's own layer, so idle on layer 3 goes as well. With an
    // Animator, only the sky is started here.
    if (!useMecanim)
        if (zd::Animation* a = thisAnimation.get())
            a->CrossFade(runAnimationName, runTransitionTime, zd::PlayMode::StopAll);
    PlaySky(true);
}

void PlayerAnimation::Idle() {
    if (useMecanim) return;
    // Works even before Init: it fetches the Animation itself and sets up the idle clip alone,
    // leaving the other clips to Init.
    if (!thisAnimation) {
        thisAnimation = GetComponent<zd::Animation>();
        if (zd::Animation* a = thisAnimation.get()) SetUpClip(*a, idleAnimationName, zd::WrapMode::Loop, 3);
    }
    if (zd::Animation* a = thisAnimation.get()) a->Play(idleAnimationName);
}

// Each system uses one argument: the Animator takes speed as it is, the Animation takes t as a
// blend between the two rates. With slowRunSpeed 1 and fastRunSpeed 1.5, t 0.5 gives 1.25, and t 2
// is clamped and gives 1.5.
void PlayerAnimation::SetRunSpeed(float speed, float t) {
    if (useMecanim) {
        if (zd::Animator* animator = thisAnimator.get()) animator->SetFloat(kSpeedParameter, speed);
        return;
    }
    zd::Animation* a = thisAnimation.get();
    zd::AnimationState* run = a ? (*a)[runAnimationName] : nullptr;
    if (run) run->speed = slowRunSpeed + (fastRunSpeed - slowRunSpeed) * std::clamp(t, 0.0f, 1.0f);
}

// The same name serves as the Animator's boolean or as the clip to fade to, so the settings must
// suit the system in use. The fade length has no effect with an Animator.
void PlayerAnimation::PlayAction(const std::string& name, float fadeLength) {
    if (useMecanim) {
        if (zd::Animator* animator = thisAnimator.get()) animator->SetBool(name, true);
    } else if (zd::Animation* a = thisAnimation.get()) {
        a->CrossFade(name, fadeLength);
    }
}

void PlayerAnimation::Strafe(bool right) {
    PlayAction(right ? runRightStrafeAnimationName : runLeftStrafeAnimationName, 0.05f);
}

void PlayerAnimation::Jump() {
    PlayAction(runJumpAnimationName, 0.1f);
}

void PlayerAnimation::Slide() {
    PlayAction(runSlideAnimationName, 0.3f);
}

void PlayerAnimation::Attack() {
    PlayAction(attackAnimationName, 0.1f);
}

// With an Animator, JumpObstacle gives the forward death and any other type but Quit the backward
// one. With an Animation no death clip is started here; the component is disabled instead. Quit
// does neither, but the run clip and the sky still stop.
void PlayerAnimation::GameOver(Game::GameOverType gameOverType) {
    zd::Animation* a = useMecanim ? nullptr : thisAnimation.get();
    if (a) a->Stop(runAnimationName);
    if (gameOverType != Game::GameOverType::Quit) {
        if (useMecanim) {
            const std::string& death = gameOverType == Game::GameOverType::JumpObstacle
                                           ? forwardDeathAnimationName
                                           : backwardDeathAnimationName;
            if (zd::Animator* animator = thisAnimator.get()) animator->SetBool(death, true);
        } else if (a) {
            a->SetEnabled(false);  // holds the pose
        }
    }
    PlaySky(false);
}

void PlayerAnimation::ResetValues() {
    if (useMecanim) {
        if (zd::Animator* animator = thisAnimator.get()) {
            animator->SetFloat(kSpeedParameter, 0.0f);
            for (const std::string* name :
                 {&runJumpAnimationName, &runSlideAnimationName, &attackAnimationName,
                  &runRightStrafeAnimationName, &runLeftStrafeAnimationName})
                animator->SetBool(*name, false);
        }
    } else if (zd::Animation* a = thisAnimation.get()) {
        // GameOver may have disabled the component, so it is enabled again before idle is played.
        a->SetEnabled(true);
        a->Play(idleAnimationName);
    }
}

void PlayerAnimation::OnPauseGame(bool paused) {
    // A second pause in a row would otherwise store the zero rates as the ones to restore, and the
    // clips would stay frozen after resuming.
    if (paused == paused_) return;
    paused_ = paused;
    if (useMecanim) {
        if (zd::Animator* animator = thisAnimator.get()) animator->speed = paused ? 0.0f : 1.0f;
        return;
    }
    zd::Animation* a = thisAnimation.get();
    if (!a) return;
    // Rates are saved and restored by index, so this relies on the states keeping their order
    // during the pause. A state added at the end meanwhile gets rate 1.
    const auto& states = a->states();
    if (paused) {
        pausedSpeeds_.clear();
        for (const auto& s : states) {
            pausedSpeeds_.push_back(s->speed);
            s->speed = 0.0f;
        }
        return;
    }
    // Rates of 1 after a pause would drop the run clip's rate, which follows the run.
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i]->speed = i < pausedSpeeds_.size() ? pausedSpeeds_[i] : 1.0f;
}

}  // namespace Corvane::Player
