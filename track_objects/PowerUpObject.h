#pragma once
// A power-up on the track: it spins, and the moment the player touches it,
// it switches its power-up on through the run controller and leaves play.

#include "game/shared/SharedEnums.h"
#include "platform/core/Ref.h"
#include "track_objects/CollidableObject.h"

namespace Corvane::Game {
class GameManager;
}  // namespace Corvane::Game

namespace Corvane::InfiniteObjects {

class PowerUpObject : public CollidableObject {
    ZD_COMPONENT(PowerUpObject)
  public:
    using PowerUpTypes = Game::PowerUpTypes;

    PowerUpTypes powerUpType = PowerUpTypes::None;  // the power-up it switches on; default None

    // Degrees per second it turns about its own vertical axis.
    static constexpr float kSpinSpeed = 100.0f;

    PowerUpObject() { objectType = ObjectType::PowerUp; }

    void Init() override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnVolumeEnter(zd::Collider& other) override;

    void Visit(zd::Fields& f) override;

  private:
    zd::Ref<Game::GameManager> gameManager;  // the run controller
    int playerLayer = -1;                    // number of the layer "Player"
};

}  // namespace Corvane::InfiniteObjects
