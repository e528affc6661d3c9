#pragma once
// A UI login button: hidden when the player is already logged in; pressing
// it logs in, after which the button stops answering. It hides itself when
// a login is announced to the scene ("OnFacebookLogin", see LoginWatch.h).

#include "platform/core/Behaviour.h"

class Button_FBLogin final : public zd::Behaviour {
    ZD_COMPONENT(Button_FBLogin)
  public:
    static void Describe(zd::TypeBuilder<Button_FBLogin>& t);
    void Start() override;
    // Bound to the UI button's click.
    void FBLoginButtonPressed();
    void OnLoggedIn();
    // The named message "OnFacebookLogin".
    void OnFacebookLogin();
};
