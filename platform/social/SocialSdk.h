#pragma once
// The engine's social network: `engine.Get<zd::SocialSdk>().network()`.
// It holds one SocialNetwork (the local network of assets/social/ unless a
// test or the front end installs another) and pumps it once per frame at the
// frame's start (EngineSystem::BeginFrame), so results reach the game on the
// main thread at a frame boundary.

#include <memory>
#include <vector>

#include "platform/core/EngineExtension.h"
#include "platform/core/EngineSystem.h"
#include "platform/social/SocialNetwork.h"

namespace zd {

class Engine;

class SocialSdk final : public EngineExtension, public EngineSystem {
  public:
    explicit SocialSdk(Engine& engine);
    ~SocialSdk() override;
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    // The installed network; the first call without one installs the local
    // network read from DefaultLocalNetworkPath().
    SocialNetwork& network();
    // Replaces the network; results still pending in the old one are dropped.
    // Returns the installed network for further set-up.
    template <class T>
    T& Install(std::unique_ptr<T> network) {
        T& ref = *network;
        Replace(std::move(network));
        return ref;
    }

    // The installed network as T, or nullptr when it is another kind.
    template <class T>
    T* networkAs() {
        return dynamic_cast<T*>(network_.get());
    }

    void BeginFrame() override;

  private:
    void Replace(std::unique_ptr<SocialNetwork> network);

    Engine& engine_;
    std::unique_ptr<SocialNetwork> network_;
    bool pumping_ = false;
    std::vector<std::unique_ptr<SocialNetwork>> retired_;  // replaced while delivering
};

}  // namespace zd
