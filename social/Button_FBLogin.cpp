/*
 * Offers a login from a UI button and reacts to it in two ways: the answer to its own request
 * disables the button, while the scene's login message hides the node.
 */
#include "social/Button_FBLogin.h"

#include "platform/core/Node.h"
#include "platform/presentation/ui/Button.h"
#include "social/FacebookManager.h"
#include "social/LoginWatch.h"

ZD_DEFINE_COMPONENT(Button_FBLogin)

void Button_FBLogin::Describe(zd::TypeBuilder<Button_FBLogin>& t) {
    t.Method("FBLoginButtonPressed", &Button_FBLogin::FBLoginButtonPressed);
    t.Method(kFacebookLoginMessage, &Button_FBLogin::OnFacebookLogin);
}

void Button_FBLogin::Start() {
    if (FacebookManager::Instance(engine()).LoggedIn()) node().SetActive(false);
}

void Button_FBLogin::FBLoginButtonPressed() {
    const zd::Ref<Button_FBLogin> self(this);
    FacebookManager::Instance(engine()).Login(
        FacebookManager::kLoginPermissions,
        [self] {
            if (self) self->OnLoggedIn();
        },
        [](std::string) {});
}

void Button_FBLogin::OnLoggedIn() {
    // The network's state decides here, not the mere arrival of the callback: without a login the
    // button stays pressable for another try.
    if (!FacebookManager::Instance(engine()).LoggedIn()) return;
    if (auto* button = GetComponent<zd::Button>()) button->interactable = false;
}

void Button_FBLogin::OnFacebookLogin() {
    node().SetActive(false);
}
