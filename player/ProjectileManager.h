#pragma once
// On the runner character when its attack type is Projectile: Fire waits
// fireDelay and then launches a projectile from a small pool along the way
// the player faces, at most once per reloadTime. The wait before a launch
// keeps its remaining time across a pause of the run.
//
// The pool is a ring that grows on demand: a launch reuses the projectile at
// the ring's cursor unless it is still flying, in which case a new one is
// made at that place.

#include <vector>

#include <glm/vec3.hpp>

#include "game/shared/CoroutineData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace zd {
class Node;
}

namespace Corvane::Game {
class GameManager;
}

namespace Corvane::Player {

class ProjectileObject;

class ProjectileManager : public zd::Behaviour {
    ZD_COMPONENT(ProjectileManager)
  public:
    zd::TemplateRef projectileTemplate;   // carries a ProjectileObject; unset: nothing is fired
    glm::vec3 spawnPositionOffset{0.0f};  // launch point in the player's frame, world units
    float reloadTime = 0.0f;              // seconds between two accepted Fire calls, default 0
    float fireDelay = 0.0f;               // seconds from an accepted Fire to the launch, default 0

    float fireTime = 0.0f;                        // game time of the last accepted Fire
    zd::Ref<zd::Node> playerTransform;            // the player's node
    std::vector<zd::Ref<ProjectileObject>> pool;  // the projectiles made so far (owned); never shrinks
    int poolIndex = 0;                            // the ring's cursor
    Game::CoroutineData fireData;                 // the launch wait's start time and remaining seconds

    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    bool CanFire() const;
    // Accepted when the reload time has passed since the last accepted call.
    void Fire();
    // The projectile for the next launch, made or reused.
    ProjectileObject* ProjectileFromPool();
    // The track's height was re-based: every flying projectile moves with it.
    void TransitionHeight(float amount);
    void ResetValues();
    // On the run controller's OnPauseGame while a launch waits.
    void GamePaused(bool paused);

  private:
    zd::Routine DoFire();
    void Subscribe(bool subscribe);

    zd::Ref<Game::GameManager> gameManager_;
    bool subscribed_ = false;
    bool paused_ = false;
};

}  // namespace Corvane::Player
