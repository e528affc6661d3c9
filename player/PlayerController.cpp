/*
 * Works out where the runner should stand and face on the track, and runs the effects and timed
 * states that go with hits, pickups and pauses. Lane changes, sideways moves and turns alter the
 * offsets or the heading, and UpdateTargetPosition then combines them into one target. Turn first
 * finds the platform below with a ray, then has the generator accept or refuse the new direction;
 * curved platforms replace the straight-line target with a point on their curve. Init must run
 * before these calls have an effect, because they return early without the node or the generator
 * it binds. Stumble and slide are routines addressed by name, so that a reset, a new hit or a
 * pause can stop them.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "game/GameManager.h"
#include "game/PowerUps.h"
#include "game/Track.h"
#include "game/shared/EnumNames.h"
#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "player/CameraController.h"
#include "player/ChaseController.h"
#include "player/PlayerAnimation.h"
#include "player/ProjectileManager.h"
#include "track_objects/CorvaneKitUtility.h"
#include "track_objects/InfiniteObject.h"
#include "track_objects/ObstacleObject.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(PlayerController, "Corvane.Player.PlayerController")

zd::Ref<PlayerController> PlayerController::instance;

using Game::GameOverType;
using Game::PowerUpTypes;
using InfiniteObjects::PlatformObject;

namespace {

// The heading of a rotation: its turn about the vertical axis, degrees in [0, 360).
float Yaw(const glm::quat& rotation) {
    return zd::EulerAngles(rotation).y;
}

}  // namespace

// Lists the settings; lane, target and offsets are left out because ResetValues rebuilds them. The
// two deprecated jump names stay in the list so that Init can carry their values over.
void PlayerController::Visit(zd::Fields& f) {
    f.Field("maxCollisions", maxCollisions);
    f.Field("forwardSpeeds", forwardSpeeds);
    f.Field("stumbleDuration", stumbleDuration);
    f.Field("jumpHeight", jumpHeight);
    f.Field("gravity", gravity);
    f.Field("attackType", attackType, Game::kAttackTypeNames);
    f.Field("restrictTurns", restrictTurns);
    f.Field("restrictTurnsToTurnTrigger", restrictTurnsToTurnTrigger);
    f.Field("autoTurn", autoTurn);
    f.Field("jumpForce", jumpForce);
    f.Field("jumpDownwardForce", jumpDownwardForce);
    f.Field("coinCollectionParticleSystem", coinCollectionParticleSystem);
    f.Field("secondaryCoinCollectionParticleSystem", secondaryCoinCollectionParticleSystem);
    f.Field("collisionParticleSystem", collisionParticleSystem);
    f.Field("powerUpParticleSystem", powerUpParticleSystem);
    f.Field("groundCollisionParticleSystem", groundCollisionParticleSystem);
    f.Field("coinMagnetTrigger", coinMagnetTrigger);
    f.Field("simultaneousTurnPreventionTime", simultaneousTurnPreventionTime);
}

void PlayerController::OnCreate() {
    instance = this;
}

void PlayerController::Start() {
    Init();
}

void PlayerController::OnDestroy() {
    // Unsubscribes so that the manager does not call into a controller that is gone.
    if (Game::GameManager* gm = pauseSource_.get())
        gm->OnPauseGame.Unsubscribe(this, &PlayerController::GamePaused);
    pauseSource_.Reset();
}

// --- set-up, lanes and target

void PlayerController::Init() {
    zd::Log& log = engine().log();
    // An old value is taken over only when its replacement is exactly 0. With jumpForce 8 and
    // jumpHeight 0 the height becomes 8; with jumpHeight at its default 5 the old value is
    // ignored.
    if (jumpForce != 0.0f && jumpHeight == 0.0f) {
        log.Error("PlayerController.jumpForce is deprecated. Use jumpHeight instead.");
        jumpHeight = jumpForce;
    }
    if (jumpDownwardForce != 0.0f && gravity == 0.0f) {
        log.Error("PlayerController.jumpDownwardForce is deprecated. Use gravity instead.");
        gravity = jumpDownwardForce;
    }
    // Wrong body settings are corrected and logged rather than rejected. A kinematic body without
    // gravity is not moved by the physics simulation, so the node stays where this code places it.
    if (zd::Rigidbody* body = GetComponent<zd::Rigidbody>()) {
        if (body->useGravity) {
            log.Error("The rigidbody no longer needs to use gravity. Disabling.");
            body->useGravity = false;
        }
        if (!body->isKinematic) {
            log.Error("The rigidbody should be kinematic. Enabling.");
            body->isKinematic = true;
        }
    }

    // Shared by the track objects as a static, so that an obstacle can give the effect back when
    // it is destroyed while the effect is parented to it.
    InfiniteObjects::InfiniteObject::playerCollisionParticleSystem = collisionParticleSystem;
    cameraController = CameraController::instance;
    infiniteObjectGenerator = engine().FindComponent<Game::Track>();
    powerUpManager = engine().FindComponent<Game::PowerUps>();
    gameManager = Game::GameManager::instance;
    // Must come before ResetValues below, which also resets the launcher and the animation bound
    // here.
    BindAttackAndAnimation();

    zd::Engine& e = engine();
    platformLayer = zd::LayerMask::GetMask(e, {"Platform"});
    floorLayer = zd::LayerMask::GetMask(e, {"Floor"});
    wallLayer = zd::LayerMask::GetMask(e, {"Wall"});
    obstacleLayer = zd::LayerMask::GetMask(e, {"Obstacle"});

    thisTransform = &node();
    capsuleCollider = GetComponent<zd::CapsuleCollider>();
    // The start pose has to be read before ResetValues(false), which moves the node to it. Running
    // Init again takes whatever pose the node has then as the new start.
    startPosition = node().position();
    startRotation = node().rotation();

    slideData = Game::CoroutineData{};
    stumbleData = Game::CoroutineData{};

    forwardSpeeds.Init();
    if (forwardSpeeds.Count() > 0) {
        forwardSpeeds.GetMinMaxValue(minForwardSpeed, maxForwardSpeed);
    } else {
        minForwardSpeed = maxForwardSpeed = 0.0f;  // no speeds: standing still, not +-FLT_MAX
    }
    // Zero when there are no speeds or all of them are equal, so code that divides by it has to
    // allow for that.
    forwardSpeedDelta = maxForwardSpeed - minForwardSpeed;

    ResetValues(false);

    // Pausing stops the stumble's clock and the effects; once per controller.
    if (Game::GameManager* gm = pauseSource_.get())
        gm->OnPauseGame.Unsubscribe(this, &PlayerController::GamePaused);
    // Kept apart from the public gameManager, so that unsubscribing reaches the manager that was
    // really subscribed to even if that member is changed later.
    pauseSource_ = gameManager;
    if (Game::GameManager* gm = pauseSource_.get())
        gm->OnPauseGame.Subscribe(this, &PlayerController::GamePaused);

    // The subscription outlives being disabled, which is what lets GamePaused(false) switch the
    // controller on again after a pause.
    SetEnabled(false);
}

void PlayerController::BindAttackAndAnimation() {
    // Null for the other attack types, which is why the users of projectileManager test it first.
    projectileManager = attackType == AttackType::Projectile ? GetComponent<ProjectileManager>() : nullptr;
    playerAnimation = node().GetComponentInChildren<PlayerAnimation>(true);
}

void PlayerController::ResetValues(bool fromRevive) {
    // Everything down to the fromRevive check applies to a revive as well; the rest is for a new
    // run. The target is computed last because it depends on the flags, offsets and heading set
    // before it.
    isJumping = isJumpPending = isSliding = isStumbling = false;
    // A stumble or slide timed before the reset must not end the next one early.
    StopRoutine("Stumble");
    StopRoutine("DoSlide");
    jumpSpeed = 0.0f;
    onGround = true;
    prevHitTransform = nullptr;
    canUpdatePosition = true;

    // No launch waits from before; the animation stands idle until the next run.
    if (ProjectileManager* projectiles = projectileManager.get()) projectiles->ResetValues();
    if (PlayerAnimation* animation = playerAnimation.get()) animation->ResetValues();

    pauseCollisionParticlePlaying = false;
    // Places the last turn far enough in the past: with 2 seconds of prevention turnTime is -2, so
    // at clock time 0 the full 2 seconds have already gone by.
    turnTime = -simultaneousTurnPreventionTime;
    // The platform and the curve progress are dropped together. With curveTime at -1
    // UpdateTargetPosition takes its straight branch and does not ask for a point on a platform
    // that is no longer known.
    platformObject = nullptr;
    curveMoveDistance = 0.0f;
    curveTime = -1.0f;
    curveDistanceMapIndex = 0;
    followCurve = false;

    // A revive keeps the lane, the offsets, the position and the heading.
    if (fromRevive) return;
    zd::Node* self = thisTransform.get();
    if (!self) return;  // before Init

    currentSlotPosition = SlotPosition::Center;
    targetHorizontalPosition = 0.0f;
    totalMoveDistance = 0.0f;
    prevTurnOffset = turnOffset = curveOffset = glm::vec3(0.0f);
    forwardSpeeds.ResetValues();

    // Needs canUpdatePosition set to true above, or the UpdateTargetPosition call that follows
    // would return at once and leave the target of the previous run.
    self->SetPositionAndRotation(startPosition, startRotation);
    targetRotation = startRotation;
    UpdateTargetPosition(Yaw(targetRotation));
    reviveTime = -1.0f;
}

void PlayerController::StartGame() {
    // Init leaves the controller off and the end of a run switches it off;
    // every run, the first and each restart or revive, switches it on again.
    SetEnabled(true);
}

void PlayerController::UpdateTargetPosition(float yAngle) {
    // After a refused turn the target keeps its last value, whichever method asks for a new one.
    if (!canUpdatePosition) return;
    const float theta = yAngle * zd::Deg2Rad;
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);
    // Exactly -1 marks being off a curve, so the comparison is with the value assigned and not
    // with a computed one. From 0 to 1 the curve gives the centre line, and the turn and curve
    // offsets play no part.
    if (curveTime != -1.0f && curveTime <= 1.0f && platformObject) {
        const glm::vec3 point = GetCurvePoint(curveMoveDistance, true);
        targetPosition.x = point.x;
        targetPosition.z = point.z;
    } else {
        // The start position counts only along the heading: at yaw 0 its z is used and its x drops
        // out, at yaw 90 the reverse. The absolute values make opposite headings, such as 90 and
        // 270, give the same base point.
        targetPosition.x = startPosition.x * std::abs(sinTheta) + turnOffset.x + curveOffset.x;
        targetPosition.z = startPosition.z * std::abs(cosTheta) + turnOffset.z + curveOffset.z;
    }
    // Sideways along the heading's right-hand direction.
    targetPosition.x += targetHorizontalPosition * cosTheta;
    // At yaw 0 an offset of 2 adds 2 to x. At yaw 90 the runner faces +x and its right is -z, so
    // the same offset takes 2 from z. The height is not touched.
    targetPosition.z -= targetHorizontalPosition * sinTheta;
}

void PlayerController::ChangeSlots(bool right) {
    // From the right lane, 1, another step right gives 2, which is clamped back to 1. The other
    // overload sees the current lane and returns, so no strafe is played at the edge.
    const int lane = static_cast<int>(currentSlotPosition) + (right ? 1 : -1);
    ChangeSlots(static_cast<SlotPosition>(std::clamp(lane, -1, 1)));
}

void PlayerController::ChangeSlots(SlotPosition targetSlot) {
    if (targetSlot == currentSlotPosition) return;
    const Game::Track* generator = infiniteObjectGenerator.get();
    if (!generator) return;  // before Init: no lane width to move by
    // In the air the lane stays, and the offset goes back to it.
    if (onGround) {
        const bool right = static_cast<int>(targetSlot) > static_cast<int>(currentSlotPosition);
        currentSlotPosition = targetSlot;
        if (PlayerAnimation* animation = playerAnimation.get()) animation->Strafe(right);
    }
    // Uses the lane now stored and not the one asked for. In the air this cancels any offset left
    // by MoveHorizontally; on the ground, lane -1 with a slot distance of 3 gives -3.
    targetHorizontalPosition = static_cast<float>(currentSlotPosition) * generator->GetSlotDistance();
    UpdateTargetPosition(Yaw(targetRotation));
}

void PlayerController::MoveHorizontally(float amount) {
    const Game::Track* generator = infiniteObjectGenerator.get();
    if (!generator) return;  // before Init
    // The absolute value keeps the lower bound below the upper one even for a negative slot
    // distance. With a distance of 2, an offset of 1.5 moved by 1 stops at 2. The stored lane does
    // not change, so a later lane change is counted from it.
    const float limit = std::abs(generator->GetSlotDistance());
    targetHorizontalPosition = zd::Clamp(targetHorizontalPosition + amount, -limit, limit);
    UpdateTargetPosition(Yaw(targetRotation));
}

bool PlayerController::AbovePlatform(bool aboveTurn) const {
    // Answers from the stored platform without a new ray, so the result is as old as the last
    // platform found by Turn.
    const PlatformObject* platform = platformObject.get();
    if (!platform) return false;
    if (aboveTurn) return platform->rightTurn || platform->leftTurn;
    return platform->slope != InfiniteObjects::PlatformSlope::None;
}

// --- turns and curves

bool PlayerController::Turn(bool rightTurn, bool fromInputManager) {
    zd::Node* self = thisTransform.get();
    if (!self) return false;  // before Init

    // The platform under the player.
    glm::vec3 origin = self->position();
    if (const zd::CapsuleCollider* capsule = capsuleCollider.get()) origin += capsule->center;
    zd::RaycastHit hit;
    // Starts at the capsule's centre when there is one, and goes along the node's own down
    // direction against the platform layer only.
    if (engine().Get<zd::PhysicsWorld>().Raycast(origin, -self->up(), zd::kInfinity, platformLayer, hit)) {
        const zd::Node* hitNode = hit.transform();
        PlatformObject* found = hitNode->GetComponent<PlatformObject>();
        // The collider may sit on a child of the platform, so the parent is tried as well.
        if (!found && hitNode->parent()) found = hitNode->parent()->GetComponent<PlatformObject>();
        // Skipped for the platform already stored, because CheckForCurvedPlatform would set the
        // progress along its curve back to 0.
        if (found && found != platformObject.get()) {
            platformObject = found;
            CheckForCurvedPlatform();
        }
    }

    const bool playerAboveTurn = AbovePlatform(true);
    if (restrictTurns && (!playerAboveTurn || restrictTurnsToTurnTrigger)) {
        // The player's request waits for the next turn trigger.
        if (fromInputManager) {
            turnRightRequest = rightTurn;
            return false;
        }
        // A trigger turn normally takes the side the player last asked for. With autoTurn or
        // either of these power-ups active, the side passed by the trigger stands.
        const bool unrestricted = PowerUpActive(PowerUpTypes::Invincibility) ||
                                  PowerUpActive(PowerUpTypes::SpeedIncrease) || autoTurn;
        if (!unrestricted) rightTurn = turnRightRequest;
    }

    const PlatformObject* platform = platformObject.get();
    if (!platform) return false;
    Game::Track* generator = infiniteObjectGenerator.get();
    if (!generator) return false;

    // Taken from the platform's axes and not from the runner's, so the new heading lines up with
    // the track even if the runner is not quite aligned.
    const glm::vec3 direction = platform->node().right() * (rightTurn ? 1.0f : -1.0f);
    const bool curved = platform->curveLength > 0.0f;
    // Saved before the generator call so that it still holds the old axis; UpdateForwardVector
    // goes back to it when it is given a heading other than the target's.
    prevTurnOffset = turnOffset;
    canUpdatePosition =
        generator->UpdateSpawnDirection(direction, !curved, rightTurn, playerAboveTurn, turnOffset);
    if (canUpdatePosition && curved) {
        followCurve = true;  // the heading is left to the curve
        return true;
    }

    targetRotation = zd::LookRotation(direction);
    const float yaw = Yaw(targetRotation);
    // Comes after the generator call because it measures from turnOffset, and before the target is
    // computed because the target adds curveOffset.
    RebaseCurveOffset(yaw);
    if (playerAboveTurn) UpdateTargetPosition(yaw);
    // Also when the generator refused the direction: that shows only in the
    // frozen target (canUpdatePosition false).
    return true;
}

void PlayerController::CheckForCurvedPlatform() {
    const PlatformObject* platform = platformObject.get();
    if (!platform) return;
    // Progress starts from zero on a newly found curve. A curve that is not a turn is followed at
    // once; one marked as a left or right turn waits until Turn has been accepted by the
    // generator.
    if (platform->curveLength > 0.0f) {
        curveDistanceMapIndex = 0;
        curveMoveDistance = 0.0f;
        curveTime = 0.0f;
        followCurve = !platform->rightTurn && !platform->leftTurn;
        return;
    }
    // Nothing to leave when no curve is active (-1) or no progress has been made along one (0).
    if (curveTime <= 0.0f) return;

    // Off the curve that was being followed: straight on along this platform.
    curveTime = -1.0f;
    followCurve = false;
    prevTurnOffset = turnOffset;
    Game::Track* generator = infiniteObjectGenerator.get();
    if (generator) turnOffset = generator->GetTurnOffset();
    const glm::vec3 forward = platform->node().forward();
    // Leaving a curve changes the axis and the heading together: the offset is read from the
    // generator first, then the rebase measures the node against it, and the target comes last.
    targetRotation = zd::LookRotation(forward);
    RebaseCurveOffset(Yaw(targetRotation));
    if (generator) generator->SetMoveDirection(forward);
    UpdateTargetPosition(Yaw(platform->node().rotation()));
}

glm::vec3 PlayerController::GetCurvePoint(float distance, bool updateMapIndex) {
    const PlatformObject* platform = platformObject.get();
    if (!platform) return targetPosition;
    const std::vector<glm::vec3>& points = platform->controlPoints;
    const std::vector<float>& map = platform->curveIndexDistanceMap;
    // Control points form a chain of quadratic pieces, where piece i uses points i to i + 2, so n
    // points give n - 2 pieces. Taking the smaller count keeps the indexes below inside both
    // lists.
    const int n = static_cast<int>(points.size());
    // Segments with both their control points and their distance.
    const int segments = std::min(n - 2, static_cast<int>(map.size()));
    if (segments < 1) return platform->node().TransformPoint(n > 0 ? points.back() : glm::vec3(0.0f));

    int i = std::clamp(curveDistanceMapIndex, 0, segments - 1);
    // The map holds the distance at which each piece ends. With ends 5 and 12 and a distance of
    // 8.5, index 0 moves on to 1. A distance beyond the next piece too is held at that piece's end
    // until another call.
    if (distance > map[static_cast<std::size_t>(i)] && i < segments - 1) ++i;  // one segment per call
    // A caller that only looks ahead passes false, and the stored progress stays as it was.
    if (updateMapIndex) curveDistanceMapIndex = i;

    const auto at = [&points](int k) { return points[static_cast<std::size_t>(k)]; };
    const float segmentStart = i == 0 ? 0.0f : map[static_cast<std::size_t>(i - 1)];
    const float segmentLength = map[static_cast<std::size_t>(i)] - segmentStart;
    // Continuing the example, piece 1 starts at 5 and is 7 long, so t = 3.5 / 7 = 0.5. A piece
    // without length goes straight to its end instead of dividing by zero.
    const float t = segmentLength > 0.0f ? zd::Clamp01((distance - segmentStart) / segmentLength) : 1.0f;

    // Inner pieces join at the midpoint between two control points, where both have the same
    // tangent, so there is no kink; the two ends of the chain use the outer points themselves.
    // With four points, piece 1 runs from the middle of points 1 and 2 to point 3, with point 2 as
    // its control.
    const glm::vec3 start = i == 0 ? at(0) : (at(i) + at(i + 1)) * 0.5f;
    const glm::vec3 control = at(i + 1);
    const glm::vec3 end = i + 2 == n - 1 ? at(i + 2) : (at(i + 1) + at(i + 2)) * 0.5f;
    return platform->node().TransformPoint(CorvaneKitUtility::CalculateBezierPoint(start, control, end, t));
}

void PlayerController::UpdateForwardVector(const glm::vec3& forward) {
    zd::Node& self = thisTransform ? *thisTransform : node();
    // The offset from before the last turn belongs to a turn the player did
    // not follow (a refused one); a heading the player already has keeps
    // the track axis it turned onto.
    const bool sameHeading = zd::VecEqual(zd::Normalized(forward), targetRotation * zd::kForward);
    // The heading was compared above because targetRotation is overwritten here. The offset is
    // restored before the target is computed, so the node lands on the right axis; its height is
    // kept.
    self.SetRotation(zd::LookRotation(forward));
    targetRotation = self.rotation();
    if (!sameHeading) turnOffset = prevTurnOffset;
    UpdateTargetPosition(Yaw(targetRotation));
    self.SetPosition({targetPosition.x, self.position().y, targetPosition.z});
}

void PlayerController::TransitionHeight(float amount) {
    zd::Node& self = thisTransform ? *thisTransform : node();
    // A positive amount lowers. The camera and the launcher's projectiles get the same amount, so
    // that the change of height does not shift them against the runner.
    self.SetPosition(self.position() - glm::vec3(0.0f, amount, 0.0f));
    if (CameraController* camera = cameraController.get()) {
        zd::Node& cam = camera->node();
        cam.SetPosition(cam.position() - glm::vec3(0.0f, amount, 0.0f));
    }
    if (ProjectileManager* projectiles = projectileManager.get()) projectiles->TransitionHeight(amount);
}

// --- collisions, pickups, end and pause

void PlayerController::ObstacleCollision(InfiniteObjects::ObstacleObject* obstacle,
                                         const glm::vec3& position) {
    if (obstacle) ObstacleCollision(obstacle->node(), position);
}

void PlayerController::ObstacleCollision(zd::Node& obstacle, const glm::vec3& position) {
    if (!enabled()) return;
    if (zd::ParticleSystem* effect = collisionParticleSystem.get()) {
        zd::Node& effectNode = effect->node();
        if (!effectNode.activeSelf()) effectNode.SetActive(true);
        effectNode.SetPosition(position);
        effectNode.SetParent(&obstacle);
        // Drops particles left from an earlier hit, so that the effect starts afresh at the new
        // place.
        effect->Clear();
        effect->Play();
        // An obstacle destroyed with the effect under it hands the effect back first.
        InfiniteObjects::InfiniteObject::playerCollisionParticleSystem = effect;
    }
    if (stumbleDuration > 0.0f) {
        isStumbling = true;
        // Set again on each hit, because a pause replaces the duration with the time that was
        // left.
        stumbleData.duration = stumbleDuration;
        StopRoutine("Stumble");  // a second hit starts the stumble again
        StartRoutine("Stumble", &PlayerController::Stumble);
    }
    if (CameraController* camera = cameraController.get()) camera->Shake();
    if (ChaseController* chaser = ChaseController::instance.get()) chaser->Approach();
}

zd::Routine PlayerController::Stumble() {
    // The start time is noted before the wait so that a pause can tell how much has passed. A
    // stumble of 1 second paused after 0.4 resumes as a new routine that waits 0.6.
    stumbleData.startTime = time().time;
    co_await zd::WaitForSeconds(stumbleData.duration);
    isStumbling = false;
}

zd::Routine PlayerController::DoSlide() {
    slideData.startTime = time().time;
    co_await zd::WaitForSeconds(slideData.duration);
    isSliding = false;
}

void PlayerController::CoinCollected(bool primaryCoin) {
    const zd::Ref<zd::ParticleSystem>& effect =
        primaryCoin ? coinCollectionParticleSystem : secondaryCoinCollectionParticleSystem;
    if (zd::ParticleSystem* e = effect.get()) e->Play();
}

void PlayerController::ActivatePowerUp(PowerUpTypes powerUpType, bool activate) {
    if (powerUpType == PowerUpTypes::None) return;
    if (zd::ParticleSystem* effect = PowerUpEffect(powerUpType)) {
        if (activate) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
    // The magnet's volume follows the power-up even when no effect is set for it.
    if (powerUpType == PowerUpTypes::CoinMagnet)
        if (zd::Node* magnet = coinMagnetTrigger.get()) magnet->SetActive(activate);
}

void PlayerController::GameOver(GameOverType gameOverType) {
    if (gameOverType != GameOverType::Pit && !isSliding) jumpSpeed = 0.0f;
    if (PlayerAnimation* animation = playerAnimation.get()) animation->GameOver(gameOverType);
    SetEnabled(InAir());
}

void PlayerController::GamePaused(bool paused) {
    const Game::PowerUps* powerUps = powerUpManager.get();
    zd::ParticleSystem* powerUpEffect = powerUps ? PowerUpEffect(powerUps->GetActivePowerUp()) : nullptr;
    struct Paused {
        zd::ParticleSystem* effect;
        // A reference to the controller's own flag, so what the pause loop records is still there
        // when the separate resume call reads it.
        bool& wasPlaying;
    };
    const Paused effects[] = {
        {coinCollectionParticleSystem.get(), pauseCoinParticlePlaying},
        {secondaryCoinCollectionParticleSystem.get(), pauseSecondaryCoinParticlePlaying},
        {collisionParticleSystem.get(), pauseCollisionParticlePlaying},
        {groundCollisionParticleSystem.get(), pauseGroundParticlePlaying},
    };
    const float now = time().time;
    if (paused) {
        for (const Paused& p : effects) {
            if (!p.effect || !p.effect->isPlaying()) continue;
            p.wasPlaying = true;
            p.effect->Pause();
        }
        if (powerUpEffect) powerUpEffect->Pause();
    } else {
        // Only effects that the pause stopped are played again. Their flags are cleared even if
        // the effect has gone meanwhile, so a later resume does not act on an old pause.
        for (const Paused& p : effects) {
            if (!p.wasPlaying) continue;
            if (p.effect) p.effect->Play();
            p.wasPlaying = false;
        }
        // No flag is kept for this one: the effect of whichever power-up is active at the moment
        // of resuming is played.
        if (powerUpEffect) powerUpEffect->Play();
    }

    // A timed action stops with its time left on a pause and waits that out on resuming.
    const struct {
        bool running;
        const char* name;
        Game::CoroutineData& data;
        zd::Routine (PlayerController::*routine)();
    } timed[] = {{isSliding, "DoSlide", slideData, &PlayerController::DoSlide},
                 {isStumbling, "Stumble", stumbleData, &PlayerController::Stumble}};
    for (const auto& t : timed) {
        // isSliding and isStumbling stay true while their routine is stopped, and that is how the
        // resume knows which to start again. The names must match those used by ResetValues and
        // ObstacleCollision, or those could not stop a resumed routine.
        if (!t.running) continue;
        if (paused) {
            StopRoutine(t.name);
            t.data.CalcuateNewDuration(now);
        } else {
            StartRoutine(t.name, t.routine);
        }
    }
    SetEnabled(!paused);
}

// --- helpers

void PlayerController::RebaseCurveOffset(float yaw) {
    const zd::Node& self = thisTransform ? *thisTransform : node();
    const glm::vec3 at = self.position();
    const float rad = yaw * zd::Deg2Rad;
    // Keeps only the part along the heading. At yaw 90, with the node at x 12, start x 2 and turn
    // offset 7, the result is 3, and UpdateTargetPosition adds 2 + 7 + 3 back to 12. The z part is
    // about 0 there, so the runner is drawn onto the new axis.
    curveOffset.x = (at.x - (startPosition.x + turnOffset.x)) * std::abs(std::sin(rad));
    curveOffset.z = (at.z - (startPosition.z + turnOffset.z)) * std::abs(std::cos(rad));
}

bool PlayerController::PowerUpActive(PowerUpTypes powerUpType) const {
    const Game::PowerUps* powerUps = powerUpManager.get();
    return powerUps && powerUps->GetActivePowerUp() == powerUpType;
}

zd::ParticleSystem* PlayerController::PowerUpEffect(PowerUpTypes powerUpType) const {
    const int index = static_cast<int>(powerUpType);
    // Types outside the list give null, and so does an entry left unset; callers test the result
    // before using it.
    if (index < 0 || index >= static_cast<int>(powerUpParticleSystem.size())) return nullptr;  // None too
    return powerUpParticleSystem[static_cast<std::size_t>(index)].get();
}

}  // namespace Corvane::Player
