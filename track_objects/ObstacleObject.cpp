/*
 * Decides what a touch by the player means and resets the obstacle for reuse. While
 * collideWithPlayer is set, OnVolumeEnter either lets the player run on top or reports a collision
 * to the game manager. ObstacleAttacked clears that flag and starts the delayed destruction
 * effects; CollidableDeactivation sets it again and undoes the layer change and the animation.
 * OnCreate looks up the layers and the manager first, since the later callbacks depend on them.
 */
#include "track_objects/ObstacleObject.h"

#include "game/GameManager.h"
#include "game/RunnerAnimation.h"
#include "game/RunnerCharacter.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/ParticleSystem.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(ObstacleObject, "ObstacleObject")

void ObstacleObject::Init() {
    CollidableObject::Init();
    objectType = ObjectType::Obstacle;
}

void ObstacleObject::OnCreate() {
    CollidableObject::OnCreate();
    playerLayer = zd::LayerMask::NameToLayer(engine(), "Player");
    platformLayer = zd::LayerMask::NameToLayer(engine(), "Platform");
    // Also taken before the first frame; a copy deactivated before then
    // still gets its own layer back.
    startLayer = node().layer;
    gameManager = Game::GameManager::instance;
}

void ObstacleObject::Start() {
    gameManager = Game::GameManager::instance;
    // There may be no player yet; PlayerAnimation searches again on later calls until it finds
    // one.
    playerAnimation = PlayerAnimation();
    startLayer = node().layer;
    if (zd::Animation* animation = destructionAnimation.get(); animation && isDestructible)
        if (zd::AnimationState* clip = (*animation)[destructionAnimationName])
            clip->wrapMode = zd::WrapMode::Once;
    collideWithPlayer = true;
}

Game::RunnerAnimation* ObstacleObject::PlayerAnimation() {
    if (Game::RunnerAnimation* animation = playerAnimation.get()) return animation;
    const Game::GameManager* gm = gameManager.get();
    const Game::RunnerCharacter* player = gm ? gm->playerController.get() : nullptr;
    playerAnimation = player ? player->node().GetComponentInChildren<Game::RunnerAnimation>(true) : nullptr;
    return playerAnimation.get();
}

bool ObstacleObject::IsPlayer(const zd::Collider& other) const {
    // A negative playerLayer matches nothing, whatever layer the other node has.
    return playerLayer >= 0 && other.node().layer == playerLayer;
}

const zd::Node& ObstacleObject::PlayerNode(const zd::Collider& other) const {
    const Game::GameManager* gm = gameManager.get();
    if (const Game::RunnerCharacter* player = gm ? gm->playerController.get() : nullptr)
        return player->node();
    return other.node();
}

void ObstacleObject::OnVolumeEnter(zd::Collider& other) {
    if (!IsPlayer(other) || !collideWithPlayer) return;
    const glm::vec3 above = PlayerNode(other).position() - node().position();
    // The dot product with the up axis is the height difference: a player at 2 over an obstacle at
    // 0.5 gives 1.5 and runs on top, while equal heights count as a collision.
    if (canRunOnTop && zd::Dot(glm::vec3(0.0f, 1.0f, 0.0f), above) > 0.0f) {
        // The obstacle keeps the platform layer until CollidableDeactivation puts startLayer back.
        if (platformLayer >= 0) node().layer = platformLayer;
        if (Game::RunnerAnimation* animation = PlayerAnimation()) animation->Run();
        return;
    }
    if (Game::GameManager* gm = gameManager.get())
        gm->ObstacleCollision(this, other.ClosestPoint(node().position()));
}

void ObstacleObject::ObstacleAttacked() {
    // Cleared at once, ahead of the delayed effects, so that touching the obstacle in the meantime
    // reports no collision.
    collideWithPlayer = false;
    if (destructionAnimation) StartRoutine("PlayDestruction", &ObstacleObject::PlayDestruction);
}

zd::Routine ObstacleObject::PlayDestruction() {
    co_await zd::WaitForSeconds(kDestructionDelay);
    if (zd::Animation* animation = destructionAnimation.get()) animation->Play(destructionAnimationName);
    if (zd::ParticleSystem* particles = destructionParticles.get()) particles->Play();
}

void ObstacleObject::CollidableDeactivation() {
    CollidableObject::CollidableDeactivation();
    collideWithPlayer = true;
    if (canRunOnTop) node().layer = startLayer;
    if (zd::Animation* animation = destructionAnimation.get()) {
        // Back to the first frame of the destruction, shown whole.
        animation->Rewind(destructionAnimationName);
        // Sampling poses the nodes from a playing clip, so the clip has to be started, sampled and
        // then stopped, in this order; otherwise a pooled obstacle could come back in its
        // destroyed pose.
        animation->Play(destructionAnimationName);
        animation->Sample();
        animation->Stop(destructionAnimationName);
    }
    if (zd::ParticleSystem* particles = destructionParticles.get()) particles->Clear();
}

void ObstacleObject::Visit(zd::Fields& f) {
    CollidableObject::Visit(f);
    f.Field("isJump", isJump);
    f.Field("canRunOnTop", canRunOnTop);
    f.Field("isDestructible", isDestructible);
    f.Field("destructionParticles", destructionParticles);
    f.Field("destructionAnimation", destructionAnimation);
    f.Field("destructionAnimationName", destructionAnimationName);
}

}  // namespace Corvane::InfiniteObjects
