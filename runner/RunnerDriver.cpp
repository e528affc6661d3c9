/*
 * Moves the run along each frame: the track is shifted past the player by the distance run, while
 * the player itself is steered sideways, turned and kept on the ground. Update runs these steps in
 * a fixed order, since later ones use the distance, platform and targets set by earlier ones.
 * Jump, Slide and RequestTurn come from outside and leave state behind for the next steps to carry
 * out: a speed, a time left or a pending turn. Most of the state lives on the player controller,
 * which this class writes directly.
 */
#include "runner/RunnerDriver.h"

#include <algorithm>
#include <cmath>

#include "game/GameManager.h"
#include "game/Track.h"
#include "generation/InfiniteObjectGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"
#include "player/TurnTrigger.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::Runner {

ZD_DEFINE_COMPONENT_NAMED(RunnerDriver, "Corvane.Runner.RunnerDriver")

zd::Ref<RunnerDriver> RunnerDriver::instance;

using Player::PlayerController;

namespace {

// Ground is looked for from this far above the node's feet, and this far below them.
constexpr float kProbeAbove = 1.5f;
constexpr float kProbeBelow = 200.0f;

// The share of a remaining gap to close in dt, so that easing does not depend on the frame rate.
// At rate 10, one step of 0.1 s closes 1 - e^-1, about 63%, and two steps of 0.05 s close the
// same. A negative rate counts as 0 and closes nothing.
float Share(float ratePerSecond, float dt) {
    return 1.0f - std::exp(-std::max(0.0f, ratePerSecond) * dt);
}

}  // namespace

void RunnerDriver::Visit(zd::Fields& f) {
    f.Field("jumpEnabled", jumpEnabled);
    f.Field("slideEnabled", slideEnabled);
    f.Field("slideDuration", slideDuration);
    f.Field("slideHeight", slideHeight);
    f.Field("sideRate", sideRate);
    f.Field("turnRate", turnRate);
    f.Field("stepHeight", stepHeight);
    f.Field("snapDown", snapDown);
    f.Field("fallLimit", fallLimit);
    f.Field("turnReach", turnReach);
}

void RunnerDriver::OnCreate() {
    instance = this;
    groundMask_ = zd::LayerMask::GetMask(engine(), {"Platform", "PlatformJump", "Floor"});
}

// Until this has run, Player() gives null and Running() false, so the other methods do nothing.
void RunnerDriver::Start() {
    gameManager_ = Game::GameManager::instance;
}

// Null as well when the manager's controller is of another type.
PlayerController* RunnerDriver::Player() const {
    const Game::GameManager* gm = gameManager_.get();
    return gm ? dynamic_cast<PlayerController*>(gm->playerController.get()) : nullptr;
}

// True guarantees that Player() is not null, which callers rely on when they dereference it.
bool RunnerDriver::Running() const {
    const Game::GameManager* gm = gameManager_.get();
    const PlayerController* player = Player();
    return gm && player && gm->IsGameActive() && !gm->gamePaused && !gm->reviving() && player->enabled();
}

void RunnerDriver::Update() {
    // Cleared first, so a frame without a run reports no distance.
    distanceRun = 0.0f;
    PlayerController* player = Player();
    if (!player) return;
    const float dt = time().deltaTime;
    if (!Running()) {
        // The run has ended: a fall that has started ends in its pit; a slide ends.
        const Game::GameManager* gm = gameManager_.get();
        // A pause leaves the slide as it is, to go on with the time it had left.
        if (slideLeft > 0.0f && gm && !gm->gamePaused) EndSlide(*player);
        if (gm && !gm->IsGameActive() && player->enabled() && player->InAir()) KeepToGround(*player, dt);
        return;
    }
    // Advance sets distanceRun, which the turn needs, and the platform must be known before a turn
    // is taken. Steering comes after the turn, so a new heading counts in the same frame, and the
    // ground is probed last, at the position steered to.
    Advance(*player, dt);
    RecordPlatform(*player);
    TakeRequestedTurn(*player);
    Steer(*player, dt);
    KeepToGround(*player, dt);
    if (slideLeft > 0.0f) {
        slideLeft -= dt;
        if (slideLeft <= 0.0f) EndSlide(*player);
    }
}

void RunnerDriver::Advance(PlayerController& player, float dt) {
    // The speed is looked up at the distance before this frame's step is added.
    const float speed = player.forwardSpeeds.GetValue(player.totalMoveDistance);
    distanceRun = std::max(0.0f, speed) * dt;
    if (distanceRun <= 0.0f) return;
    player.totalMoveDistance += distanceRun;
    if (Game::Track* track = player.infiniteObjectGenerator.get()) track->MoveObjects(distanceRun);

    // Along a curve: the progress moves on with the track, the target with it.
    const InfiniteObjects::PlatformObject* platform = player.platformObject.get();
    if (player.curveTime >= 0.0f && platform && platform->curveLength > 0.0f) {
        player.curveMoveDistance += distanceRun;
        // The share of the curve covered: 5 units into a curve of length 20 gives 0.25. Past 1 the
        // heading is no longer changed here, but the target position is still renewed.
        player.curveTime = player.curveMoveDistance / platform->curveLength;
        if (player.followCurve && player.curveTime <= 1.0f) {
            const glm::vec3 here = player.GetCurvePoint(player.curveMoveDistance, false);
            // A second point half a unit further on gives the direction of the curve. Its height
            // is dropped to keep the heading level, and two points that nearly coincide leave the
            // old heading.
            const glm::vec3 ahead = player.GetCurvePoint(player.curveMoveDistance + 0.5f, false);
            glm::vec3 along = ahead - here;
            along.y = 0.0f;
            if (zd::SqrMagnitude(along) > 1e-8f)
                player.targetRotation = zd::LookRotation(zd::Normalized(along));
        }
        player.UpdateTargetPosition(zd::EulerAngles(player.targetRotation).y);
    }
}

// Finds the platform under the player with a ray straight down. When nothing is hit, as over a
// gap, the last platform stays on record.
void RunnerDriver::RecordPlatform(PlayerController& player) {
    zd::Node& self = player.node();
    zd::RaycastHit hit;
    const glm::vec3 origin = self.position() + glm::vec3(0.0f, kProbeAbove, 0.0f);
    if (!engine().Get<zd::PhysicsWorld>().Raycast(origin, {0.0f, -1.0f, 0.0f}, kProbeAbove + kProbeBelow,
                                                  player.platformLayer, hit,
                                                  zd::QueryTriggerInteraction::Ignore))
        return;
    const zd::Node* hitNode = hit.transform();
    // The collider may sit on the platform's own node or on a direct child of it.
    auto* found = hitNode->GetComponent<InfiniteObjects::PlatformObject>();
    if (!found && hitNode->parent())
        found = hitNode->parent()->GetComponent<InfiniteObjects::PlatformObject>();
    // Stopping at the same platform means the curve check runs once on entering a platform, not
    // every frame.
    if (!found || found == player.platformObject.get()) return;
    player.platformObject = found;
    player.CheckForCurvedPlatform();
}

// Eases the player towards its target in x and z and in rotation. Height is left to KeepToGround.
void RunnerDriver::Steer(PlayerController& player, float dt) {
    zd::Node& self = player.node();
    glm::vec3 position = self.position();
    const float across = Share(sideRate, dt);
    position.x += (player.targetPosition.x - position.x) * across;
    position.z += (player.targetPosition.z - position.z) * across;
    self.SetPositionAndRotation(position,
                                zd::Slerp(self.rotation(), player.targetRotation, Share(turnRate, dt)));
}

// Keeps a grounded player on the surface, and moves one in the air under gravity until it lands.
// The ray starts stepHeight above the feet, so a surface higher than that is not climbed.
void RunnerDriver::KeepToGround(PlayerController& player, float dt) {
    zd::Node& self = player.node();
    glm::vec3 position = self.position();
    zd::RaycastHit hit;
    const glm::vec3 origin = position + glm::vec3(0.0f, stepHeight, 0.0f);
    const bool ground =
        engine().Get<zd::PhysicsWorld>().Raycast(origin, {0.0f, -1.0f, 0.0f}, stepHeight + kProbeBelow,
                                                 groundMask_, hit, zd::QueryTriggerInteraction::Ignore);
    // With no ground the height is minus infinity, which the landing test below can never reach.
    const float groundY = ground ? hit.point.y : -zd::kInfinity;

    if (player.onGround) {
        // Ground above the feet gives a negative difference and passes too, which lifts the player
        // up a slope. If snapDown were 0.3, a drop of 0.2 would be followed and one of 0.5 would
        // begin a fall.
        if (ground && position.y - groundY <= snapDown) {
            position.y = groundY;  // up a slope, down one, or level
            self.SetPosition(position);
            startHeight_ = groundY;
            return;
        }
        // The ground has gone (a pit) or falls away: a fall from rest.
        player.onGround = false;
        player.jumpSpeed = 0.0f;
    }

    // The speed is updated before the height, and gravity has to be negative to pull down.
    player.jumpSpeed += player.gravity * dt;
    position.y += player.jumpSpeed * dt;
    // The speed test keeps a jump that is still rising from counting as landed while the feet are
    // close to the ground.
    if (player.jumpSpeed <= 0.0f && position.y <= groundY) {
        position.y = groundY;  // landed
        player.jumpSpeed = 0.0f;
        player.onGround = true;
        player.isJumping = false;
        startHeight_ = groundY;
        if (Player::PlayerAnimation* animation = player.playerAnimation.get()) animation->Run();
    } else if (position.y < startHeight_ - fallLimit) {
        // startHeight_ is the last ground stood on, so the limit is measured from there and not
        // from the top of a jump. onGround stays false, since this is not a landing.
        position.y = startHeight_ - fallLimit;  // far enough down: the fall stops there
        player.jumpSpeed = 0.0f;
    }
    self.SetPosition(position);
}

bool RunnerDriver::Jump() {
    PlayerController* player = Player();
    if (!jumpEnabled || !player || !Running() || !player->onGround) return false;
    // Restores the full capsule before leaving the ground.
    if (slideLeft > 0.0f) EndSlide(*player);
    player->isJumping = true;
    // Without this KeepToGround would snap the player straight back down in the next update.
    player->onGround = false;
    // The take-off speed that reaches jumpHeight: a height of 2.5 under gravity -20 gives sqrt(2 *
    // 2.5 * 20) = 10. A negative height counts as 0.
    player->jumpSpeed = std::sqrt(2.0f * std::max(0.0f, player->jumpHeight) * std::abs(player->gravity));
    if (Player::PlayerAnimation* animation = player->playerAnimation.get()) animation->Jump();
    return true;
}

bool RunnerDriver::Slide() {
    PlayerController* player = Player();
    // Refusing a second slide also protects the stored capsule size, which would otherwise be
    // overwritten with the lowered one.
    if (!slideEnabled || !player || !Running() || !player->onGround || slideLeft > 0.0f) return false;
    player->isSliding = true;
    // Kept above 0 because Update ends a slide only while time is left; at 0 the player would stay
    // sliding.
    slideLeft = std::max(slideDuration, 0.01f);
    if (zd::CapsuleCollider* capsule = player->capsuleCollider.get()) {
        capsuleHeight_ = capsule->height;
        capsuleCentre_ = capsule->center.y;
        // The bottom stays where it is, so the capsule shrinks from the top. Height 2, centre 1
        // and radius 0.3 at a slideHeight of 0.5 become height 1 and centre 0.5. The height is
        // kept to at least twice the radius, the room its two round ends need.
        const float bottom = capsule->center.y - capsule->height * 0.5f;
        capsule->height = std::max(capsule->radius * 2.0f, capsule->height * zd::Clamp01(slideHeight));
        capsule->center.y = bottom + capsule->height * 0.5f;
    }
    if (Player::PlayerAnimation* animation = player->playerAnimation.get()) animation->Slide();
    return true;
}

void RunnerDriver::EndSlide(PlayerController& player) {
    slideLeft = 0.0f;
    player.isSliding = false;
    // A stored height of 0 means that no capsule was lowered, so there is nothing to put back.
    if (zd::CapsuleCollider* capsule = player.capsuleCollider.get(); capsule && capsuleHeight_ > 0.0f) {
        capsule->height = capsuleHeight_;
        capsule->center.y = capsuleCentre_;
    }
    capsuleHeight_ = 0.0f;
}

}  // namespace Corvane::Runner

namespace Corvane::Runner {

// Signed distance to the point along the track's direction of movement, height ignored: positive
// is still to come, negative is already passed. Without a track the player's own forward direction
// is used.
float RunnerDriver::Ahead(const PlayerController& player, const glm::vec3& point) const {
    const Game::Track* track = player.infiniteObjectGenerator.get();
    const glm::vec3 forward = track ? track->GetMoveDirection() : player.node().forward();
    glm::vec3 offset = point - player.node().position();
    offset.y = 0.0f;
    return zd::Dot(offset, forward);
}

InfiniteObjects::PlatformObject* RunnerDriver::TurnAhead(bool right) const {
    const PlayerController* player = Player();
    if (!player) return nullptr;
    const auto* generator = dynamic_cast<const InfiniteGenerator::InfiniteObjectGenerator*>(
        player->infiniteObjectGenerator.get());
    if (!generator) return nullptr;
    InfiniteObjects::PlatformObject* turn =
        generator->GetTurnPlatform(InfiniteGenerator::ObjectLocation::Center);
    // A platform that turns both ways passes for either side.
    if (!turn || !(right ? turn->rightTurn : turn->leftTurn)) return nullptr;
    const float ahead = Ahead(*player, turn->node().position());
    // Once the centre is reached or passed, the turn can no longer be asked for.
    return ahead > 0.0f && ahead <= turnReach ? turn : nullptr;
}

// Only notes the wish; the player turns in a later step, when TakeRequestedTurn finds it at the
// centre. A new request replaces one still pending.
bool RunnerDriver::RequestTurn(bool right) {
    if (!Running()) return false;
    InfiniteObjects::PlatformObject* turn = TurnAhead(right);
    if (!turn) return false;
    turnRequest = right ? 1 : -1;
    turnPlatform_ = turn;
    if (Player::TurnTrigger* trigger = turn->node().GetComponentInChildren<Player::TurnTrigger>())
        trigger->hasTurned = true;
    return true;
}

void RunnerDriver::TakeRequestedTurn(PlayerController& player) {
    if (turnRequest == 0) return;
    const InfiniteObjects::PlatformObject* turn = turnPlatform_.get();
    const auto* generator =
        dynamic_cast<const InfiniteGenerator::InfiniteObjectGenerator*>(player.infiniteObjectGenerator.get());
    // Gone, or no longer the turn ahead: the request lapses.
    if (!turn || !generator ||
        generator->GetTurnPlatform(InfiniteGenerator::ObjectLocation::Center) != turn) {
        turnRequest = 0;
        turnPlatform_ = nullptr;
        return;
    }
    // Taken in the frame nearest the centre: the next would be further past it.
    if (Ahead(player, turn->node().position()) > 0.5f * distanceRun) return;
    const bool right = turnRequest > 0;
    // The request is cleared before the turn is made, so it is carried out once.
    turnRequest = 0;
    turnPlatform_ = nullptr;
    player.Turn(right, true);
}

}  // namespace Corvane::Runner
