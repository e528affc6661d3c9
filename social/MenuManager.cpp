/*
 * Begins the network's initialisation unless it was already begun in this run, and hides the login
 * button from the ready callback. That callback holds a Ref because the menu may be gone before
 * the network is ready.
 */
#include "social/MenuManager.h"

#include "platform/core/Engine.h"
#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(MenuManager)

void MenuManager::Visit(zd::Fields& f) {
    f.Field("facebookButton", facebookButton);
}

void MenuManager::Start() {
    FacebookManager& fb = FacebookManager::Instance(engine());
    if (fb.InitCalled()) return;
    const zd::Ref<MenuManager> self(this);
    fb.Initialize([self] {
        if (self) self->OnInitComplete();
    });
}

void MenuManager::OnInitComplete() {
    if (FacebookManager::Instance(engine()).LoggedIn() && facebookButton) facebookButton->SetActive(false);
}
