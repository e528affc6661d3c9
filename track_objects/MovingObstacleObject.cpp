/*
 * Drives an obstacle by flags that several callbacks share. Start keeps the per-frame work off
 * until UpdatePlayerTransform has run, and Orient resets moving and collideWithPlayer for a new
 * placement. Update then watches the player, starts the drive, steers and notices passing, while
 * OnPhysicsStep supplies the speed as long as moving is set. With both flags false the obstacle
 * stays finished until it is deactivated or placed again.
 */
#include "track_objects/MovingObstacleObject.h"

#include <cmath>

#include "game/GameManager.h"
#include "game/RunnerCharacter.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/audio/AudioSource.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(MovingObstacleObject, "MovingObstacleObject")

namespace {
// Forward axes at least this parallel (or anti-parallel) count as one line.
constexpr float kSameLine = 0.99f;
// A heading within this many degrees of a multiple of 180 runs along the world's z axis.
constexpr float kAlongZ = 0.01f;
}  // namespace

void MovingObstacleObject::Start() {
    ObstacleObject::Start();
    thisRigidbody = GetComponent<zd::Rigidbody>();
    // No per-frame work until the player is known.
    SetEnabled(false);
    Game::GameManager* gm = gameManager.get();
    // A player that already exists is picked up at once, and the subscription covers one created
    // later. This must follow SetEnabled(false), or the obstacle would stay switched off.
    if (gm && gm->playerController) UpdatePlayerTransform();
    if (gm) gm->OnPlayerSpawn.Subscribe(this, &MovingObstacleObject::UpdatePlayerTransform);
}

void MovingObstacleObject::OnDestroy() {
    if (Game::GameManager* gm = gameManager.get())
        gm->OnPlayerSpawn.Unsubscribe(this, &MovingObstacleObject::UpdatePlayerTransform);
    if (Game::GameManager* gm = pauseSource.get())
        gm->OnPauseGame.Unsubscribe(this, &MovingObstacleObject::GamePaused);
}

void MovingObstacleObject::UpdatePlayerTransform() {
    const Game::GameManager* gm = gameManager.get();
    const Game::RunnerCharacter* player = gm ? gm->playerController.get() : nullptr;
    playerTransform = player ? &player->node() : nullptr;
    SetEnabled(true);
}

void MovingObstacleObject::Orient(PlatformObject& platform, const glm::vec3& position,
                                  const glm::quat& rotation) {
    ObstacleObject::Orient(platform, position, rotation);
    collideWithPlayer = true;
    moving = startMoveSquaredDistance == 0.0f;
    // No distance is greater than infinity, so the first frame after a placement cannot be
    // mistaken for having passed the player.
    lastSquareMagnitude = std::numeric_limits<float>::infinity();
    yAngle = node().eulerAngles().y;
    // Placed before its first frame, it finds the run controller in its slot.
    Game::GameManager* gm = Game::GameManager::instance.get();
    // An unset pauseSource means not subscribed, which prevents a second subscription;
    // CollidableDeactivation clears it, so the next placement subscribes again.
    if (gm && !pauseSource) {
        gm->OnPauseGame.Subscribe(this, &MovingObstacleObject::GamePaused);
        pauseSource = gm;
    }
}

void MovingObstacleObject::Update() {
    const zd::Node* player = playerTransform.get();
    if (!player) return;
    const glm::vec3 target = player->position();
    if (moving) {
        if (moveTowardsPlayer) {
            glm::vec3 p = node().position();
            // The sideways axis depends on the heading: 0 and 180 degrees leave a remainder of 0
            // and steer along x, while 90 and 270 leave 90 and steer along z.
            if (std::fmod(yAngle, 180.0f) < kAlongZ) {
                p.x = zd::MoveTowards(glm::vec3(p.x, 0.0f, 0.0f), glm::vec3(target.x, 0.0f, 0.0f),
                                      horizontalSpeed)
                          .x;
            } else {
                p.z = zd::MoveTowards(glm::vec3(0.0f, 0.0f, p.z), glm::vec3(0.0f, 0.0f, target.z),
                                      horizontalSpeed)
                          .z;
            }
            node().SetPosition(p);
        }
        if (lookAtPlayer) {
            const float d = zd::SqrMagnitude(target - node().position());
            // A growing distance means the closest point lies behind: squared distances of 9, 4, 1
            // and then 2 end the drive on the fourth frame. An unchanged distance does not.
            if (d > lastSquareMagnitude) {  // it has passed the player
                moving = false;
                collideWithPlayer = false;
            }
            lastSquareMagnitude = d;
            node().LookAt(target);
        }
    } else if (collideWithPlayer) {
        // The absolute value accepts a player facing the same way or head-on, within about 8
        // degrees. Distances are compared squared, so a startMoveSquaredDistance of 25 starts the
        // drive closer than 5 units.
        const float facing = std::fabs(zd::Dot(node().forward(), player->forward()));
        if (facing > kSameLine && zd::SqrMagnitude(target - node().position()) < startMoveSquaredDistance) {
            moving = true;
            if (zd::AudioSource* audio = GetComponent<zd::AudioSource>()) audio->Play();
        }
    }
}

void MovingObstacleObject::OnPhysicsStep() {
    zd::Rigidbody* body = thisRigidbody.get();
    if (!moving || !body) return;
    const glm::vec3 local = body->localVelocity();
    // Adds just the missing forward speed, so that part does not build up: with forwardSpeed 10
    // and a local z of 4 the change is 6. The downward part is added in full at each step.
    body->AddRelativeForce(glm::vec3(0.0f, kFallPerStep, forwardSpeed - local.z),
                           zd::ForceMode::VelocityChange);
}

void MovingObstacleObject::OnVolumeEnter(zd::Collider& other) {
    // The base reads collideWithPlayer to decide whether to report the hit, so it must run before
    // the flag is cleared below.
    ObstacleObject::OnVolumeEnter(other);
    if (IsPlayer(other) && moveTowardsPlayer) {
        collideWithPlayer = false;
        Halt();
    }
}

void MovingObstacleObject::Halt() {
    moving = false;
    if (zd::Rigidbody* body = thisRigidbody.get()) body->SetVelocity(glm::vec3(0.0f));
}

void MovingObstacleObject::GamePaused(bool paused) {
    SetEnabled(!paused);
    if (zd::Rigidbody* body = thisRigidbody.get()) body->isKinematic = paused;
    if (zd::Animation* animation = obstacleAnimation.get()) {
        if (paused) {
            animation->Stop();
        } else {
            animation->Play();
        }
    }
}

void MovingObstacleObject::CollidableDeactivation() {
    ObstacleObject::CollidableDeactivation();
    Halt();
    if (Game::GameManager* gm = pauseSource.get())
        gm->OnPauseGame.Unsubscribe(this, &MovingObstacleObject::GamePaused);
    pauseSource.Reset();
}

void MovingObstacleObject::Visit(zd::Fields& f) {
    ObstacleObject::Visit(f);
    f.Field("startMoveSquaredDistance", startMoveSquaredDistance);
    f.Field("forwardSpeed", forwardSpeed);
    f.Field("horizontalSpeed", horizontalSpeed);
    f.Field("moveTowardsPlayer", moveTowardsPlayer);
    f.Field("lookAtPlayer", lookAtPlayer);
    f.Field("obstacleAnimation", obstacleAnimation);
}

}  // namespace Corvane::InfiniteObjects
