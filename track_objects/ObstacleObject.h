#pragma once
// An obstacle standing on a platform. Touched by the player it tells the run
// controller (which decides what a touch costs); one the player may run on
// top of becomes floor for the player when touched from above. A
// destructible one can be destroyed by an attack: after a short delay it
// plays its destruction animation and particles. Every placement starts
// whole and reacting to the player again.

#include <string>

#include "platform/core/Ref.h"
#include "track_objects/CollidableObject.h"

namespace zd {
class Animation;
class Collider;
class ParticleSystem;
}  // namespace zd

namespace Corvane::Game {
class GameManager;
class RunnerAnimation;
}  // namespace Corvane::Game

namespace Corvane::InfiniteObjects {

class ObstacleObject : public CollidableObject {
    ZD_COMPONENT(ObstacleObject)
  public:
    bool isJump = false;          // meant to be jumped (for the designer: nothing reads it); default false
    bool canRunOnTop = false;     // the player may land and run on it; default false
    bool isDestructible = false;  // an attack can destroy it; default false
    zd::Ref<zd::ParticleSystem> destructionParticles;  // played when destroyed; may be unset
    zd::Ref<zd::Animation> destructionAnimation;       // played when destroyed; may be unset
    std::string destructionAnimationName =
        "Destruction";  // clip of destructionAnimation; default "Destruction"

    // Seconds of game time between an attack and the destruction effects.
    static constexpr float kDestructionDelay = 0.2f;

    ObstacleObject() { objectType = ObjectType::Obstacle; }

    void Init() override;
    void OnCreate() override;
    void CollidableDeactivation() override;
    void Start() override;
    void OnVolumeEnter(zd::Collider& other) override;

    // A projectile hit it: it no longer reacts to the player and, when it
    // has a destruction animation, is destroyed after the delay.
    void ObstacleAttacked();
    bool CollidesWithPlayer() const { return collideWithPlayer; }

    void Visit(zd::Fields& f) override;

  protected:
    bool IsPlayer(const zd::Collider& other) const;
    // The player's node, or the touching collider's when no player is known.
    const zd::Node& PlayerNode(const zd::Collider& other) const;

    bool collideWithPlayer = true;                   // still reacts to the player
    int playerLayer = -1;                            // number of the layer "Player"
    int startLayer = 0;                              // the node's own layer, restored after running on top
    int platformLayer = -1;                          // number of the layer "Platform"
    zd::Ref<Game::GameManager> gameManager;          // the run controller
    zd::Ref<Game::RunnerAnimation> playerAnimation;  // the player's animation, looked up again when gone

  private:
    zd::Routine PlayDestruction();
    Game::RunnerAnimation* PlayerAnimation();
};

}  // namespace Corvane::InfiniteObjects
