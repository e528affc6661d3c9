#pragma once
// A UI login button inside a panel: the whole panel (the button's parent) is
// hidden when the player is logged in, at once or after logging in here.

#include "platform/core/Behaviour.h"

class Button_FBLogin1 final : public zd::Behaviour {
    ZD_COMPONENT(Button_FBLogin1)
  public:
    static void Describe(zd::TypeBuilder<Button_FBLogin1>& t);
    void OnCreate() override;
    // Bound to the UI button's click.
    void FBLoginButtonPressed();
    void OnLoggedIn();

  private:
    void HideParentWhenLoggedIn();
};
