/*
 * Carries one projectile through repeated flights. Init runs once, then each Fire places and
 * activates the node, Update moves it, and either Update or OnVolumeEnter ends the flight through
 * Deactivate. The node's own active flag is the flight state, which the pool reads through
 * IsActive to decide on reuse.
 */
#include "player/ProjectileObject.h"

#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "player/TutorialTrigger.h"
#include "track_objects/ObstacleObject.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(ProjectileObject, "Corvane.Player.ProjectileObject")

void ProjectileObject::Visit(zd::Fields& f) {
    f.Field("speed", speed);
    f.Field("destroyDistance", destroyDistance);
}

// Without this call gameManager_ stays unset, Subscribe does nothing and a pause would not reach
// the flight.
void ProjectileObject::Init() {
    playerLayer = zd::LayerMask::NameToLayer(engine(), "Player");
    coinMagnetLayer = zd::LayerMask::NameToLayer(engine(), "CoinMagnet");
    gameManager_ = Game::GameManager::instance;
}

void ProjectileObject::OnDestroy() {
    Subscribe(false);
}

void ProjectileObject::Subscribe(bool subscribe) {
    Game::GameManager* gm = gameManager_.get();
    if (!gm || subscribe == subscribed_) return;
    subscribed_ = subscribe;
    if (subscribe) {
        gm->OnPauseGame.Subscribe(this, &ProjectileObject::GamePaused);
    } else {
        gm->OnPauseGame.Unsubscribe(this, &ProjectileObject::GamePaused);
    }
}

bool ProjectileObject::IsActive() const {
    return node().activeSelf();
}

void ProjectileObject::Fire(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& forward) {
    distanceTravelled = 0.0f;
    forwardDirection = forward;
    zd::Node& n = node();
    n.SetPositionAndRotation(position, rotation);
    n.SetParent(nullptr);  // flies in the world, not with the player
    n.SetActive(true);
    // A flight that ended during a pause has unsubscribed and missed the resume, so the component
    // may still be disabled from then.
    SetEnabled(true);
    Subscribe(true);
}

void ProjectileObject::Update() {
    const float step = speed * time().deltaTime;
    zd::Node& n = node();
    const glm::vec3 position = n.position();
    n.SetPosition(zd::MoveTowards(position, position + forwardDirection * step, step));
    distanceTravelled += step;
    // At speed 16 and frames of 0.125 s each step is 2; with a range of 10 the fifth frame reaches
    // 10 and flies on, and the sixth reaches 12 and stops.
    if (distanceTravelled > destroyDistance) Deactivate();
}

void ProjectileObject::OnVolumeEnter(zd::Collider& other) {
    // The first contact deactivates the node, so a further contact reported for the same flight
    // cannot attack a second obstacle.
    if (!IsActive()) return;
    const zd::Node& hit = other.node();
    if (hit.layer == playerLayer || hit.layer == coinMagnetLayer) return;
    if (hit.GetComponent<TutorialTrigger>()) return;  // a hint's volume is no target
    if (auto* obstacle = hit.GetComponent<InfiniteObjects::ObstacleObject>();
        obstacle && obstacle->isDestructible)
        obstacle->ObstacleAttacked();
    Deactivate();
}

void ProjectileObject::Deactivate() {
    zd::Node& n = node();
    n.SetParent(startParent.get());
    n.SetActive(false);
    Subscribe(false);
}

void ProjectileObject::GamePaused(bool paused) {
    // Only the component is switched off; the node stays active, so the pool still counts the
    // projectile as flying and will not reuse it.
    SetEnabled(!paused);
}

// A positive amount lowers the projectile: height 5 and amount 2 give 3. The distance travelled is
// unaffected.
void ProjectileObject::TransitionHeight(float amount) {
    zd::Node& n = node();
    glm::vec3 p = n.position();
    p.y -= amount;
    n.SetPosition(p);
}

}  // namespace Corvane::Player
