/*
 * Runs a coin from its idle spin through collection to leaving play. A touch on the player or
 * magnet layer leads to CollectCoin, which re-parents the coin to the player and sets the collect
 * flag; Update then moves it a step per frame and, on arrival, reports it and deactivates it. The
 * component's enabled state follows rotationSpeed, except during the glide, which needs Update
 * whatever the speed.
 */
#include "track_objects/CoinObject.h"

#include "game/GameManager.h"
#include "game/RunnerCharacter.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "track_objects/TrackObjectEnumNames.h"

namespace Corvane::InfiniteObjects {

ZD_DEFINE_COMPONENT_NAMED(CoinObject, "CoinObject")

void CoinObject::Init() {
    CollidableObject::Init();
    objectType = ObjectType::Coin;
}

void CoinObject::OnCreate() {
    CollidableObject::OnCreate();
    playerLayer = zd::LayerMask::NameToLayer(engine(), "Player");
    coinMagnetLayer = zd::LayerMask::NameToLayer(engine(), "CoinMagnet");
    collectPoint = glm::vec3(0.0f, 1.0f, 0.0f);
    startLocalPosition = node().localPosition();
    canRotate = false;
    collect = false;
    SetEnabled(rotationSpeed != 0.0f);
    // After the enabling step above: the first time the coin is disabled
    // (its first deactivation) it stops hearing of pauses.
    if (Game::GameManager* gm = Game::GameManager::instance.get()) {
        gm->OnPauseGame.Subscribe(this, &CoinObject::GamePaused);
        pauseSource = gm;
    }
    if (rotationSpeed > 0.0f) StartRoutine("Rotate", &CoinObject::Rotate, rotationDelay);
}

zd::Routine CoinObject::Rotate(float delay) {
    if (delay > 0.0f) co_await zd::WaitForSeconds(delay);
    canRotate = true;
}

void CoinObject::OnVolumeEnter(zd::Collider& other) {
    const int layer = other.node().layer;
    // A layer number below 0 is treated as unknown and matches nothing, so an unresolved name
    // cannot make other objects count as the player.
    const bool player =
        (playerLayer >= 0 && layer == playerLayer) || (coinMagnetLayer >= 0 && layer == coinMagnetLayer);
    if (player && !collect) CollectCoin();
}

void CoinObject::CollectCoin() {
    Game::GameManager* gm = Game::GameManager::instance.get();
    Game::RunnerCharacter* player = gm ? gm->playerController.get() : nullptr;
    // Returning before collect is set leaves the coin as it was, so a later touch can still
    // collect it.
    if (!player) return;  // nobody to glide into
    // The value is taken here and handed back to the run controller on arrival, so a change during
    // the glide does not alter it.
    coinValue = gm->CoinCollected();
    // Under the player's node the local position is measured from the player, so the glide towards
    // collectPoint keeps up with a moving player.
    node().SetParent(&player->node());
    collect = true;
    // A coin with rotationSpeed 0 was disabled in OnCreate and would otherwise get no Update to
    // glide with.
    SetEnabled(true);
}

void CoinObject::Update() {
    if (canRotate) node().Rotate(glm::vec3(0.0f, rotationSpeed, 0.0f));
    if (!collect) return;
    // Arrival is noticed on the update after the last step: from 3 units away at 0.75 per frame,
    // four updates move the coin and the fifth counts it.
    if (!zd::VecEqual(node().localPosition(), collectPoint)) {
        node().SetLocalPosition(zd::MoveTowards(node().localPosition(), collectPoint, collectSpeed));
        return;
    }
    // Arrived: the player shows it, the run counts it, and it leaves play.
    const bool primary = coinType == CoinType::Primary;
    // The controller and player are looked up again because the glide spans many frames; if either
    // is gone, its call is skipped and the coin still leaves play.
    if (Game::GameManager* gm = Game::GameManager::instance.get()) {
        if (Game::RunnerCharacter* player = gm->playerController.get()) player->CoinCollected(primary);
        gm->CoinCollected(coinValue, primary);
    }
    collect = false;
    SetEnabled(rotationSpeed != 0.0f);
    CollidableDeactivation();
    // The stored position is relative to the parent the coin had when created, not to the player,
    // so it is written after the deactivation.
    node().SetLocalPosition(startLocalPosition);
}

void CoinObject::GamePaused(bool paused) {
    if (rotationSpeed <= 0.0f) return;
    if (paused) {
        StopRoutine("Rotate");
    } else if (node().activeInHierarchy()) {
        StartRoutine("Rotate", &CoinObject::Rotate, 0.0f);
    }
}

void CoinObject::OnDisable() {
    Unsubscribe();
}

void CoinObject::OnDestroy() {
    Unsubscribe();
}

void CoinObject::Unsubscribe() {
    // Unsubscribing goes through the remembered controller, which need not be the current
    // instance. The reference is then cleared, so OnDestroy after OnDisable finds nothing left to
    // do.
    if (Game::GameManager* gm = pauseSource.get()) gm->OnPauseGame.Unsubscribe(this, &CoinObject::GamePaused);
    pauseSource.Reset();
}

void CoinObject::Visit(zd::Fields& f) {
    CollidableObject::Visit(f);
    f.Field("coinType", coinType, kCoinTypeNames);
    f.Field("collectSpeed", collectSpeed);
    f.Field("rotationSpeed", rotationSpeed);
    f.Field("rotationDelay", rotationDelay);
}

}  // namespace Corvane::InfiniteObjects
