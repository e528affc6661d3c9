#pragma once
// Freezes a scene shortly after it starts when the device has no network:
// the no-network panel shows at once, and 1.1 s later game time stops, the
// car is held and the sound goes off.

#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"

class adsstart : public zd::Behaviour {
    ZD_COMPONENT(adsstart)
  public:
    zd::Ref<zd::Node> nincsnet;  // setting: the panel telling the player there is no network
    zd::Ref<zd::Node> car;       // the player car, found by its tag "kocsi"

    void Visit(zd::Fields& f) override;
    void OnCreate() override;

  private:
    zd::Routine Freeze();
};
