#include "player/CoinMagnetTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "track_objects/CoinObject.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(CoinMagnetTrigger, "Corvane.Player.CoinMagnetTrigger")

void CoinMagnetTrigger::OnCreate() {
    coinLayer_ = zd::LayerMask::NameToLayer(engine(), "Coin");
}

void CoinMagnetTrigger::OnVolumeEnter(zd::Collider& other) {
    if (coinLayer_ < 0 || other.node().layer != coinLayer_) return;
    auto* coin = other.node().GetComponentInParent<InfiniteObjects::CoinObject>();
    // A coin already gliding in keeps the value it was collected with.
    if (coin && !coin->IsCollecting()) coin->CollectCoin();
}

}  // namespace Corvane::Player
