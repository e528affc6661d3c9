#pragma once
// An obstacle that drives along its own forward axis once the player comes
// near (or from its placement on), optionally steering sideways towards the
// player's lane and turning to face the player. Its states: waiting (not
// moving, watching the player), moving, and finished (neither moving nor
// reacting) once it has passed or hit the player; every placement starts it
// waiting again, or moving when it starts at any distance.
//
// While moving, each physics step sets its forward speed and lets its
// velocity along its own up axis fall by 3 units per second per step. A
// pause freezes its body and its per-frame work.

#include <limits>

#include "platform/core/Ref.h"
#include "track_objects/ObstacleObject.h"

namespace zd {
class Animation;
class Rigidbody;
}  // namespace zd

namespace Corvane::InfiniteObjects {

class MovingObstacleObject : public ObstacleObject {
    ZD_COMPONENT(MovingObstacleObject)
  public:
    float startMoveSquaredDistance =
        0.0f;                        // squared world units to the player below which it starts; 0 = at once
    float forwardSpeed = 0.0f;       // world units per second along its forward axis; default 0
    float horizontalSpeed = 0.0f;    // largest sideways step per frame while steering; default 0
    bool moveTowardsPlayer = false;  // steer sideways towards the player's lane; default false
    bool lookAtPlayer = false;       // face the player, and stop once past; default false
    zd::Ref<zd::Animation> obstacleAnimation;  // its running animation, stopped while paused; may be unset

    // Velocity change along its own up axis at every physics step while moving.
    static constexpr float kFallPerStep = -3.0f;

    using ObstacleObject::Orient;
    void Orient(PlatformObject& platform, const glm::vec3& position, const glm::quat& rotation) override;
    void CollidableDeactivation() override;
    void Start() override;
    void OnVolumeEnter(zd::Collider& other) override;
    void Update() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    // The run controller created a player: follow it, and start the per-frame work.
    void UpdatePlayerTransform();
    // Subscribed to the run controller's OnPauseGame while placed.
    void GamePaused(bool paused);
    bool IsMoving() const { return moving; }

    void Visit(zd::Fields& f) override;

  private:
    void Halt();

    bool moving = false;                                                 // driving now
    float yAngle = 0.0f;                                                 // heading (degrees) at its placement
    float lastSquareMagnitude = std::numeric_limits<float>::infinity();  // squared distance a frame ago
    zd::Ref<zd::Rigidbody> thisRigidbody;                                // its physics body
    zd::Ref<zd::Node> playerTransform;                                   // the player's node
    zd::Ref<Game::GameManager> pauseSource;  // whose OnPauseGame it is subscribed to, while placed
};

}  // namespace Corvane::InfiniteObjects
