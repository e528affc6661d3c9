/*
 * Logs the player in from a tap and lets the scene message do the hiding. A tap leads to Login,
 * then OnLoggedIn, which announces the login, and OnFacebookLogin hides the node.
 */
#include "social/FacebookButtonUp.h"

#include "platform/core/Node.h"

#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(FacebookButtonUp)

void FacebookButtonUp::Describe(zd::TypeBuilder<FacebookButtonUp>& t) {
    t.Method(kLoginMessage, &FacebookButtonUp::OnFacebookLogin);
}

void FacebookButtonUp::Start() {
    // A login made before Start is handled here, without waiting for a message.
    if (FacebookManager::Instance(engine()).LoggedIn()) node().SetActive(false);
}

void FacebookButtonUp::OnPointerRelease() {
    const zd::Ref<FacebookButtonUp> self(this);
    FacebookManager::Instance(engine()).Login(
        FacebookManager::kLoginPermissions,
        [self] {
            if (self) self->OnLoggedIn();
        },
        [](std::string) {});
}

void FacebookButtonUp::OnLoggedIn() {
    AnnounceLogin(engine());
}

void FacebookButtonUp::OnFacebookLogin() {
    node().SetActive(false);
}
