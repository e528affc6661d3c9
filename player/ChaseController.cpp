/*
 * Moves and animates the chaser from one per-frame Update. StartGame takes hold of the player,
 * stamps the start time and sets gameActive, without which Update does nothing. Each frame InView
 * picks one of two offsets from the player, and Update moves towards it, then turns towards the
 * player's heading. Approach only stamps a time; InView turns that stamp into a place. GameOver
 * changes animation and effect but leaves gameActive set, so the chaser can still close in before
 * Update stops it or Reset does.
 */
#include "player/ChaseController.h"

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/SmoothDamp.h"
#include "platform/math/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "player/PlayerController.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(ChaseController, "Corvane.Player.ChaseController")

zd::Ref<ChaseController> ChaseController::instance;

void ChaseController::Visit(zd::Fields& f) {
    f.Field("spawnPosition", spawnPosition);
    f.Field("spawnRotation", spawnRotation);
    f.Field("hiddenDistance", hiddenDistance);
    f.Field("visibleDistance", visibleDistance);
    f.Field("moveSpeed", moveSpeed);
    f.Field("rotateSpeed", rotateSpeed);
    f.Field("smoothMoveTime", smoothMoveTime);
    f.Field("previewDuration", previewDuration);
    f.Field("visibleDuration", visibleDuration);
    f.Field("attackParticles", attackParticles);
    f.Field("idleAnimationName", idleAnimationName);
    f.Field("runAnimationName", runAnimationName);
    f.Field("attackAnimationName", attackAnimationName);
}

void ChaseController::OnCreate() {
    instance = this;
}

void ChaseController::Start() {
    thisTransform = &node();
    thisAnimation = GetComponent<zd::Animation>();
    gameManager = Game::GameManager::instance;
    approachTime = -visibleDuration;  // nothing has approached before the first run
    node().SetPositionAndRotation(spawnPosition, zd::Euler(spawnRotation));
    platformLayer = zd::LayerMask::GetMask(engine(), {"Platform", "PlatformJump", "Floor"});
    // Kept apart from gameManager so that OnDestroy unsubscribes from the very object subscribed
    // to here. Without a run controller at this point there is no subscription.
    startSource_ = gameManager;
    if (Game::GameManager* gm = startSource_.get())
        gm->OnStartGame.Subscribe(this, &ChaseController::StartGame);
}

void ChaseController::OnDestroy() {
    if (Game::GameManager* gm = startSource_.get())
        gm->OnStartGame.Unsubscribe(this, &ChaseController::StartGame);
    SubscribePause(false);
}

// Unsubscribes from the remembered source rather than the current gameManager, so the two calls
// always pair up on one object.
void ChaseController::SubscribePause(bool subscribe) {
    // At most one subscription: a restart starts a run without a reset first.
    if (Game::GameManager* gm = pauseSource_.get())
        gm->OnPauseGame.Unsubscribe(this, &ChaseController::GamePaused);
    // Once this is empty, another call with false finds nothing to unsubscribe.
    pauseSource_.Reset();
    if (!subscribe) return;
    pauseSource_ = gameManager;
    if (Game::GameManager* gm = pauseSource_.get())
        gm->OnPauseGame.Subscribe(this, &ChaseController::GamePaused);
}

// The player is looked up afresh for each run. If there is none, the run clip still plays, but
// Update returns before moving anything.
void ChaseController::StartGame() {
    playerController = PlayerController::instance;
    const PlayerController* player = playerController.get();
    playerTransform = player ? &player->node() : nullptr;
    startTime = time().time;
    // With visibleDuration 3 this gives -3, so the approach window ends at time 0 and is already
    // over, and the approachTime > 0 test in InView fails too.
    approachTime = -visibleDuration;
    PlayClip(runAnimationName);
    gameActive = true;
    SubscribePause(true);
}

// The order matters: the slope test comes first and overrides every reason to be in view. With
// previewDuration 2 and a run started at 10, the preview holds while now is below 12; Approach at
// 20 with visibleDuration 3 holds it until 23.
bool ChaseController::InView(float now) const {
    const PlayerController* player = playerController.get();
    if (player && player->AbovePlatform(false)) return false;  // never on a slope
    if (now < approachTime + visibleDuration) return true;
    if (now < startTime + previewDuration) return true;
    // This has no end time of its own: it holds until StartGame makes approachTime negative again,
    // or while the slope test overrides it.
    if (player && player->maxCollisions != 0 && approachTime > 0.0f) return true;
    const zd::ParticleSystem* attack = attackParticles.get();
    return attack && attack->isPlaying();
}

void ChaseController::Update() {
    if (!gameActive) return;
    const PlayerController* player = playerController.get();
    const zd::Node* target = playerTransform.get();
    if (!player || !target) return;

    zd::Node& self = node();
    glm::vec3 position = self.position();
    if (InView(time().time)) {
        const glm::vec3 goal = target->TransformPoint(visibleDistance);
        if (!zd::VecEqual(position, goal)) {
            // The limit is squared, so smoothing takes over at about 1.41 units from the goal.
            // Farther out the step is a fixed moveSpeed per frame, not scaled by deltaTime.
            if (zd::SqrMagnitude(goal - position) < kSmoothSqrDistance) {
                glm::vec3 velocity(0.0f);  // from rest every frame
                position = zd::SmoothDamp(position, goal, velocity, smoothMoveTime, time().deltaTime);
            } else {
                position = zd::MoveTowards(position, goal, moveSpeed);
            }
            // Reaching the goal is seen only on a later frame, when the position already equals
            // it, so the run's end is tested only in a frame without a move.
            self.SetPosition(position);
        } else if (const Game::GameManager* gm = gameManager.get(); gm && !gm->IsGameActive()) {
            gameActive = false;  // the run is over and the chaser has caught up
        }
        // While the player is in the air the chaser keeps to the ground.
        if (!player->onGround) {
            zd::RaycastHit hit;
            // The ray starts one unit above the chaser, so ground level with its position is still
            // below the origin. It uses the position just computed. Ground hit at y 2 with
            // visibleDistance.y 0.5 puts the chaser at y 2.5; without a hit the height stays as it
            // is.
            const glm::vec3 origin = position + glm::vec3(0.0f, 1.0f, 0.0f);
            if (engine().Get<zd::PhysicsWorld>().Raycast(origin, -self.up(), zd::kInfinity, platformLayer,
                                                         hit))
                self.SetPosition({position.x, hit.point.y + visibleDistance.y, position.z});
        }
    } else {
        // Falling back uses fixed steps right up to the goal, with no smoothing, no ground ray and
        // no test for the run's end.
        const glm::vec3 goal = target->TransformPoint(hiddenDistance);
        if (!zd::VecEqual(position, goal)) self.SetPosition(zd::MoveTowards(position, goal, moveSpeed));
    }

    // Only the yaw is taken, so the chaser stays upright when the player's node pitches or rolls.
    // With rotateSpeed 5, a 12 degree difference closes in steps of 5, 5 and 2.
    const glm::quat desired = zd::Euler(0.0f, zd::EulerAngles(target->rotation()).y, 0.0f);
    const glm::quat rotation = self.rotation();
    if (zd::Angle(rotation, desired) > 0.0f)
        self.SetRotation(zd::RotateTowards(rotation, desired, rotateSpeed));
}

void ChaseController::Approach() {
    approachTime = time().time;
}

// Covers the approach window alone. During the preview, or when maxCollisions keeps the chaser in
// view, this can be false while InView is true.
bool ChaseController::IsVisible() const {
    return time().time < approachTime + visibleDuration;
}

// With fromRespawn true the chaser stays where it is; animation, effect and following are reset
// either way.
void ChaseController::Reset(bool fromRespawn) {
    if (!fromRespawn) node().SetPositionAndRotation(spawnPosition, zd::Euler(spawnRotation));
    // InView reads this effect, so one left playing would hold the chaser in view in the next run.
    if (zd::ParticleSystem* attack = attackParticles.get()) {
        attack->Stop();
        attack->Clear();
    }
    PlayClip(idleAnimationName);
    gameActive = false;
    SubscribePause(false);
}

// A positive amount lowers the chaser. It shifts the current position only, and Update goes on
// from there.
void ChaseController::TransitionHeight(float amount) {
    zd::Node& self = node();
    self.SetPosition(self.position() - glm::vec3(0.0f, amount, 0.0f));
}

void ChaseController::GameOver(Game::GameOverType gameOverType) {
    if (gameOverType == Game::GameOverType::JumpObstacle ||
        gameOverType == Game::GameOverType::DuckObstacle) {
        PlayClip(attackAnimationName);
        if (zd::ParticleSystem* attack = attackParticles.get()) attack->Play();
        return;
    }
    if (zd::Animation* animation = thisAnimation.get()) animation->Stop();
}

// Example: Approach at 10 with visibleDuration 4, paused from 12 to 20. approachTime becomes 18,
// the window ends at 22, and the 2 seconds left at the pause are still left.
void ChaseController::GamePaused(bool paused) {
    if (zd::Animation* animation = thisAnimation.get()) animation->SetEnabled(!paused);
    const float now = time().time;
    if (paused) {
        pauseTime = now;
    } else {
        // The preview and approach windows do not run down while paused.
        startTime += now - pauseTime;
        approachTime += now - pauseTime;
    }
    SetEnabled(!paused);
}

void ChaseController::PlayClip(const std::string& name) {
    if (zd::Animation* animation = thisAnimation.get()) animation->Play(name);
}

}  // namespace Corvane::Player
