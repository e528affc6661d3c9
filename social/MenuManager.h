#pragma once
// Menu-scene set-up of the social network that also hides the menu's login
// button once the network is ready with the player logged in.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class MenuManager final : public zd::Behaviour {
    ZD_COMPONENT(MenuManager)
  public:
    zd::Ref<zd::Node> facebookButton;  // setting: the menu's login button, hidden when logged in

    void Visit(zd::Fields& f) override;
    void Start() override;
    // The network is ready.
    void OnInitComplete();
};
