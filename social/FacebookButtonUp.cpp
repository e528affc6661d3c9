#include "social/FacebookButtonUp.h"

#include <vector>

#include "platform/core/Engine.h"
#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(FacebookButtonUp)

void FacebookButtonUp::Describe(zd::TypeBuilder<FacebookButtonUp>& t) {
    t.Method(kLoginMessage, &FacebookButtonUp::OnFacebookLogin);
}

void FacebookButtonUp::Start() {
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
    if (!FacebookManager::Instance(engine()).LoggedIn()) return;
    // Receivers may change the scene's roots (hide, destroy): walk a copy.
    const std::vector<zd::Node*> roots = engine().activeScene().roots;
    std::vector<zd::Ref<zd::Node>> live(roots.begin(), roots.end());
    for (const zd::Ref<zd::Node>& root : live)
        if (root) engine().BroadcastMessage(*root, kLoginMessage, {}, false);
}

void FacebookButtonUp::OnFacebookLogin() {
    node().SetActive(false);
}
