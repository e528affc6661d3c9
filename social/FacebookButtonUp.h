#pragma once
// A world-space login button (a collider the player taps): hidden when
// logged in; a login made here tells the whole scene ("OnFacebookLogin"),
// and every such button hides itself on hearing it.

#include "platform/core/Behaviour.h"
#include "social/LoginWatch.h"

class FacebookButtonUp final : public zd::Behaviour {
    ZD_COMPONENT(FacebookButtonUp)
  public:
    static constexpr const char* kLoginMessage = kFacebookLoginMessage;

    static void Describe(zd::TypeBuilder<FacebookButtonUp>& t);
    void Start() override;
    void OnPointerRelease() override;
    void OnLoggedIn();
    // The named message "OnFacebookLogin".
    void OnFacebookLogin();
};
