/*
 * Keeps the camera at an offset from the player's node during a run, with an optional decaying
 * shake. StartGame sets the offset and either snaps to it (a restart) or lets AfterUpdate glide
 * there first and then follow smoothly. AfterUpdate works while a run is active or a shake is
 * unfinished, so GameOver does not cut a shake short. Pausing disables the component and shifts
 * the shake's start time.
 */
#include "player/CameraController.h"

#include <algorithm>

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/math/SmoothDamp.h"
#include "platform/math/Vector.h"
#include "player/PlayerController.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(CameraController, "Corvane.Player.CameraController")

zd::Ref<CameraController> CameraController::instance;

void CameraController::Visit(zd::Fields& f) {
    f.Field("inGamePosition", inGamePosition);
    f.Field("inGameRotation", inGameRotation);
    f.Field("smoothMoveTime", smoothMoveTime);
    f.Field("moveSpeed", moveSpeed);
    f.Field("rotationSpeed", rotationSpeed);
    f.Field("steadyHeight", steadyHeight);
    f.Field("shakeDuration", shakeDuration);
    f.Field("shakeIntensity", shakeIntensity);
}

void CameraController::OnCreate() {
    engine().application().sleepTimeout = -1;  // never dim while the runner is on screen
    instance = this;
    startPosition = node().position();
    startRotation = node().rotation();
}

void CameraController::Start() {
    thisTransform = &node();
    targetPosition = node().position();
    targetRotation = node().rotation();
    // Every run the run controller starts sets the camera following.
    startSource_ = Game::GameManager::instance;
    if (Game::GameManager* gm = startSource_.get())
        gm->OnStartGame.Subscribe(this, &CameraController::RunStarted);
}

void CameraController::OnDestroy() {
    // Goes through startSource_, the manager Start subscribed to, since GameManager::instance may
    // be a different one by now.
    if (Game::GameManager* gm = startSource_.get())
        gm->OnStartGame.Unsubscribe(this, &CameraController::RunStarted);
    SubscribePause(false);
}

void CameraController::SubscribePause(bool subscribe) {
    // At most one subscription: runs start again without a game over first.
    if (Game::GameManager* gm = pauseSource_.get())
        gm->OnPauseGame.Unsubscribe(this, &CameraController::GamePaused);
    pauseSource_.Reset();
    if (!subscribe) return;
    pauseSource_ = Game::GameManager::instance;
    if (Game::GameManager* gm = pauseSource_.get())
        gm->OnPauseGame.Subscribe(this, &CameraController::GamePaused);
}

void CameraController::StartGame(bool fromRestart) {
    playerController = PlayerController::instance;
    const PlayerController* player = playerController.get();
    playerTransform = player ? &player->node() : nullptr;
    targetPosition = inGamePosition;
    targetRotation = zd::Euler(inGameRotation);
    if (fromRestart) {
        if (const zd::Node* target = playerTransform.get()) {
            // Only the player's yaw is added, so its pitch and roll never tilt the camera: an
            // inGameRotation.y of 10 with the player at 90 gives 100.
            const float yaw = zd::EulerAngles(target->rotation()).y;
            node().SetPositionAndRotation(
                target->TransformPoint(inGamePosition),
                zd::Euler(inGameRotation.x, inGameRotation.y + yaw, inGameRotation.z));
        }
        transitioning = false;
    } else {
        transitioning = true;
    }
    gameActive = true;
    SubscribePause(true);
    // GameOver leaves a shake running; a new run drops it.
    isShaking = false;
}

void CameraController::AfterUpdate() {
    if (!gameActive && !isShaking) return;
    const zd::Node* target = playerTransform.get();
    // Without a player the camera stays put, and a shake neither advances nor ends.
    if (!target) return;
    const PlayerController* player = playerController.get();
    const bool inAir = player && player->InAir();

    zd::Node& self = node();
    glm::vec3 goal = target->TransformPoint(targetPosition);
    // Takes the accumulated rise back out of the goal while the player is in the air: a goal at
    // height 7 with an offset of 2 becomes 5. Landing clears the offset.
    if (steadyHeight && verticalOffset > 0.0f) {
        if (!inAir) verticalOffset = 0.0f;
        goal.y -= verticalOffset;
    }
    glm::vec3 angles = zd::EulerAngles(targetRotation);
    angles.y += zd::EulerAngles(target->rotation()).y;
    const glm::quat desired = zd::Euler(angles);

    const glm::vec3 position = self.position();
    const glm::quat rotation = self.rotation();
    // moveSpeed and rotationSpeed are steps per frame, not scaled by deltaTime: at 0.5, a still
    // goal 2 units away takes four frames. The glide ends on the first frame that needs neither
    // step.
    if (transitioning) {
        bool moved = false;
        if (zd::SqrMagnitude(goal - position) > kArrivedSqrDistance) {
            self.SetPosition(zd::MoveTowards(position, goal, moveSpeed));
            moved = true;
        }
        if (zd::Angle(rotation, desired) > kArrivedDegrees) {
            self.SetRotation(zd::RotateTowards(rotation, desired, rotationSpeed));
            moved = true;
        }
        transitioning = moved;
    } else {
        glm::vec3 velocity(0.0f);  // from rest every frame
        glm::vec3 next = zd::SmoothDamp(position, goal, velocity, smoothMoveTime, time().deltaTime);
        // Skips the smoothing for height, which would otherwise lag behind the goal during a jump.
        if (steadyHeight && inAir) next.y = goal.y;
        self.SetPosition(next);
        self.SetRotation(zd::RotateTowards(rotation, desired, rotationSpeed));
    }

    if (isShaking) {
        zd::Random& random = engine().random();
        // Built from the desired rotation, not the current one, so the random offsets do not add
        // up over frames.
        glm::vec3 shaken = zd::EulerAngles(desired);
        shaken.x += random.Range(-currentShakeIntensity, currentShakeIntensity);
        shaken.y += random.Range(-currentShakeIntensity, currentShakeIntensity);
        shaken.z += random.Range(-currentShakeIntensity, currentShakeIntensity);
        self.SetRotation(zd::Euler(shaken));
        // Fades linearly: intensity 2 over 0.5 s gives a shakeDelta of 4 per second, leaving 1
        // after 0.25 s.
        currentShakeIntensity -= shakeDelta * time().deltaTime;
        if (time().time - shakeStartTime > shakeDuration) isShaking = false;
    }
}

// Tests the targets, not the camera's actual pose, so it is already true while the camera still
// glides there.
bool CameraController::IsInGameTransform() const {
    // Rotations compared as rotations: Euler angles read back wrapped to [0, 360).
    return zd::VecEqual(targetPosition, inGamePosition) &&
           zd::Angle(targetRotation, zd::Euler(inGameRotation)) < kArrivedDegrees;
}

void CameraController::GameOver(Game::GameOverType /*gameOverType*/) {
    gameActive = false;  // a shake in progress still completes, following while it does
    SubscribePause(false);
}

void CameraController::AdjustVerticalOffset(float amount) {
    verticalOffset = std::max(0.0f, verticalOffset + amount);
}

void CameraController::Shake() {
    // A shake in progress is not restarted, and a zero duration must stop here because shakeDelta
    // divides by it.
    if (isShaking || shakeIntensity <= 0.0f || shakeDuration <= 0.0f) return;
    isShaking = true;
    shakeStartTime = time().time;
    currentShakeIntensity = shakeIntensity;
    shakeDelta = shakeIntensity / shakeDuration;
}

// Moves the node only; during an active run AfterUpdate pulls the camera back to the player.
void CameraController::ResetValues() {
    node().SetPositionAndRotation(startPosition, startRotation);
}

void CameraController::GamePaused(bool paused) {
    const float now = time().time;
    if (paused) {
        pauseTime = now;
    } else if (isShaking) {
        // A shake begun at 10 and paused from 10.2 to 15.2 now counts from 15, so 0.2 s have
        // elapsed.
        shakeStartTime += now - pauseTime;  // a pause does not end a shake early
    }
    SetEnabled(!paused);
}

}  // namespace Corvane::Player
