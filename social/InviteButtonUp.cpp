/*
 * Hides the invite node at Start when nobody is logged in, and opens the invite dialog with the
 * game's fixed texts on a tap. An unset Button skips the hiding.
 */
#include "social/InviteButtonUp.h"

#include "platform/core/Node.h"
#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(InviteButtonUp)

void InviteButtonUp::Visit(zd::Fields& f) {
    f.Field("Button", Button);
}

void InviteButtonUp::Start() {
    if (!FacebookManager::Instance(engine()).LoggedIn() && Button) Button->SetActive(false);
}

void InviteButtonUp::OnPointerRelease() {
    FacebookManager::Instance(engine()).SendInvitations(FacebookManager::kInviteMessage,
                                                        FacebookManager::kInviteTitle);
}
