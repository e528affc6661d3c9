#pragma once
// The coin magnet's trigger volume on the player: a coin that it touches is
// collected. The player controller keeps its node active only while the
// coin magnet power-up runs.

#include "platform/core/Behaviour.h"

namespace Corvane::Player {

class CoinMagnetTrigger : public zd::Behaviour {
    ZD_COMPONENT(CoinMagnetTrigger)
  public:
    void OnCreate() override;
    void OnVolumeEnter(zd::Collider& other) override;

  private:
    int coinLayer_ = -1;  // number of the layer "Coin"
};

}  // namespace Corvane::Player
