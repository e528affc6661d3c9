#pragma once
// A projectile: flies straight at its speed until it has covered its range
// or its trigger volume meets something. A destructible obstacle it meets
// is attacked; anything else (a coin, a platform, an obstacle that cannot
// be destroyed) just stops it. The player and the coin-magnet volume are
// flown through. Between flights it waits, inactive, under the player.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {
class GameManager;
}

namespace Corvane::Player {

class ProjectileObject : public zd::Behaviour {
    ZD_COMPONENT(ProjectileObject)
  public:
    float speed = 0.0f;            // world units per second, default 0
    float destroyDistance = 0.0f;  // range in world units; it flies on at exactly this, default 0

    zd::Ref<zd::Node> startParent;   // where it waits between flights
    float distanceTravelled = 0.0f;  // this flight so far
    glm::vec3 forwardDirection{0.0f, 0.0f, 1.0f};
    int playerLayer = -1;      // number of the layer "Player"
    int coinMagnetLayer = -1;  // number of the layer "CoinMagnet"

    void Visit(zd::Fields& f) override;
    void OnDestroy() override;
    void Update() override;
    void OnVolumeEnter(zd::Collider& other) override;

    void Init();
    bool IsActive() const;
    void Fire(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& forward);
    void SetStartParent(zd::Node* parent) { startParent = parent; }
    void TransitionHeight(float amount);
    // Back to its start parent, inactive.
    void Deactivate();
    // On the run controller's OnPauseGame while it flies.
    void GamePaused(bool paused);

  private:
    void Subscribe(bool subscribe);

    zd::Ref<Game::GameManager> gameManager_;
    bool subscribed_ = false;
};

}  // namespace Corvane::Player
