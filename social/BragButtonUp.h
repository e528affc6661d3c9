#pragma once
// The tap-score screen's share button (a collider the player taps): opens
// the share dialog with the taps counted.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class MockGameController;

class BragButtonUp final : public zd::Behaviour {
    ZD_COMPONENT(BragButtonUp)
  public:
    zd::Ref<MockGameController> gameController;  // setting: the tap-score controller whose score is shared

    void Visit(zd::Fields& f) override;
    void OnPointerRelease() override;
};
