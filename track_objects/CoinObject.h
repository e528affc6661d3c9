#pragma once
// A coin on the track, of the primary or the secondary currency. It spins
// once its delay has passed; when the player or the player's coin-magnet
// volume touches it, it takes its value (doubled while DoubleCoin runs),
// attaches itself to the player and glides into the player, then counts for
// the run and leaves play, back at its resting pose. One collection per
// placement: touches during the glide are ignored.

#include <glm/vec3.hpp>

#include "game/shared/SharedEnums.h"
#include "track_objects/CollidableObject.h"

namespace Corvane::Game {
class GameManager;
}  // namespace Corvane::Game

namespace Corvane::InfiniteObjects {

class CoinObject : public CollidableObject {
    ZD_COMPONENT(CoinObject)
  public:
    CoinType coinType = CoinType::Primary;  // currency; default Primary
    float collectSpeed = 0.75f;  // world units per frame of the glide into the player; default 0.75
    float rotationSpeed = 2.0f;  // degrees per frame about its own vertical axis; 0 = none; default 2
    float rotationDelay = 0.0f;  // seconds of game time before it starts spinning; default 0

    CoinObject() { objectType = ObjectType::Coin; }

    void Init() override;
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnVolumeEnter(zd::Collider& other) override;
    void Update() override;

    // Starts the collection: called by its own volume and by the player's coin magnet.
    void CollectCoin();
    // Subscribed to the run controller's OnPauseGame.
    void GamePaused(bool paused);
    bool IsCollecting() const { return collect; }
    int GetCoinValue() const { return coinValue; }

    void Visit(zd::Fields& f) override;

  private:
    zd::Routine Rotate(float delay);
    void Unsubscribe();

    int coinValue = 1;                         // fixed when collected: 2 while DoubleCoin runs, else 1
    int playerLayer = -1;                      // number of the layer "Player"
    int coinMagnetLayer = -1;                  // number of the layer "CoinMagnet"
    bool collect = false;                      // gliding into the player
    glm::vec3 collectPoint{0.0f, 1.0f, 0.0f};  // where the glide ends, in the player's space
    glm::vec3 startLocalPosition{0.0f};        // local position when it came alive, restored after collection
    bool canRotate = false;                    // spinning has started
    zd::Ref<Game::GameManager> pauseSource;    // whose OnPauseGame it is subscribed to
};

}  // namespace Corvane::InfiniteObjects
