#pragma once
// A world-space invite button (a collider the player taps); `Button` is
// hidden while the player is not logged in.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class InviteButtonUp final : public zd::Behaviour {
    ZD_COMPONENT(InviteButtonUp)
  public:
    zd::Ref<zd::Node> Button;  // setting: the node shown only to a logged-in player

    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnPointerRelease() override;
};
