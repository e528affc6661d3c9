#pragma once
// The engine's advertising service: the ad network in use (the local one by
// default) advanced once a frame, so results reach the game on the main
// thread at a frame boundary.

#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/core/EngineExtension.h"
#include "platform/core/EngineSystem.h"

namespace zd {

class Engine;

class Advertising final : public EngineExtension, public EngineSystem {
  public:
    explicit Advertising(Engine& engine);
    ~Advertising() override;

    AdNetwork& network() { return *network_; }
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    template <class T>
    T* networkAs() {
        return dynamic_cast<T*>(network_.get());
    }

    void BeginFrame() override;

  private:
    Engine& engine_;
    std::unique_ptr<AdNetwork> network_;
};

}  // namespace zd
