#pragma once
// How the screens of a scene learn that the player has just logged in: the
// named message "OnFacebookLogin", sent to every shown node of the scene and
// its children, receiver not required. A world-space login button sends it
// after its own login; a LoginWatch placed in a scene sends it whenever the
// player becomes logged in there, whichever button (or none) logged in.
// Screens that show something only to a logged-in player answer it.

#include "platform/core/Behaviour.h"

inline constexpr const char* kFacebookLoginMessage = "OnFacebookLogin";

// Sends "OnFacebookLogin" through the active scene when the player is logged in.
void AnnounceLogin(zd::Engine& engine);

class LoginWatch final : public zd::Behaviour {
    ZD_COMPONENT(LoginWatch)
  public:
    void Start() override;
    void Update() override;

  private:
    bool loggedIn_ = false;  // the login state last seen
};
