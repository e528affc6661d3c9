/*
 * Hides the panel around a login button, using one shared check at two moments: when the button is
 * created and when a login started here succeeds.
 */
#include "social/Button_FBLogin1.h"

#include "platform/core/Node.h"
#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(Button_FBLogin1)

void Button_FBLogin1::Describe(zd::TypeBuilder<Button_FBLogin1>& t) {
    t.Method("FBLoginButtonPressed", &Button_FBLogin1::FBLoginButtonPressed);
}

void Button_FBLogin1::OnCreate() {
    HideParentWhenLoggedIn();
}

void Button_FBLogin1::FBLoginButtonPressed() {
    const zd::Ref<Button_FBLogin1> self(this);
    FacebookManager::Instance(engine()).Login(
        FacebookManager::kLoginPermissions,
        [self] {
            if (self) self->OnLoggedIn();
        },
        [](std::string) {});
}

void Button_FBLogin1::OnLoggedIn() {
    HideParentWhenLoggedIn();
}

void Button_FBLogin1::HideParentWhenLoggedIn() {
    if (!FacebookManager::Instance(engine()).LoggedIn()) return;
    // Deactivating the parent takes the panel's other contents away together with the button. A
    // button without a parent is left as it is.
    if (zd::Node* panel = node().parent()) panel->SetActive(false);
}
