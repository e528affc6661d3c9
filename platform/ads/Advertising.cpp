/*
 * Registers itself with the engine for its whole lifetime and passes the engine's real time on to
 * the network it holds.
 */
#include "platform/ads/Advertising.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Engine.h"

namespace zd {

Advertising::Advertising(Engine& engine) : engine_(engine), network_(std::make_unique<LocalAdNetwork>()) {
    engine_.AddSystem(this, SystemRank::Advertising);
}

Advertising::~Advertising() {
    engine_.RemoveSystem(this);
}

void Advertising::SetNetwork(std::unique_ptr<AdNetwork> network) {
    // A null network is ignored, so network() can dereference the pointer without a check.
    if (network) network_ = std::move(network);
}

void Advertising::BeginFrame() {
    network_->Advance(static_cast<double>(engine_.time().realtimeSinceStartup));
}

}  // namespace zd
