#include "platform/social/SocialSdk.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/social/LocalSocialNetwork.h"

namespace zd {

SocialSdk::SocialSdk(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this, SystemRank::SocialNetwork);
}

SocialSdk::~SocialSdk() {
    engine_.RemoveSystem(this);
}

SocialNetwork& SocialSdk::network() {
    if (!network_) {
        auto data = LoadLocalNetworkFile(DefaultLocalNetworkPath(), engine_.log());
        network_ = std::make_unique<LocalSocialNetwork>(data ? std::move(*data) : LocalNetworkData{},
                                                        engine_.settings(), engine_.log());
    }
    return *network_;
}

void SocialSdk::Replace(std::unique_ptr<SocialNetwork> network) {
    // A handler may install a network while the old one is delivering; the
    // old one is kept alive until its Pump has returned.
    if (pumping_ && network_) retired_.push_back(std::move(network_));
    network_ = std::move(network);
}

void SocialSdk::BeginFrame() {
    if (!network_) return;  // nothing asked yet, so nothing to deliver
    pumping_ = true;
    SocialNetwork* pumped = network_.get();
    pumped->Pump();
    pumping_ = false;
    retired_.clear();
}

}  // namespace zd
