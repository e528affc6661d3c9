/*
 * Registers a click method by name and forwards the click to the manager with its standard invite
 * message and title; no answer comes back here.
 */
#include "social/Button_FBInvite.h"

#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(Button_FBInvite)

void Button_FBInvite::Describe(zd::TypeBuilder<Button_FBInvite>& t) {
    t.Method("FBInvitePressed", &Button_FBInvite::FBInvitePressed);
}

void Button_FBInvite::FBInvitePressed() {
    FacebookManager::Instance(engine()).SendInvitations(FacebookManager::kInviteMessage,
                                                        FacebookManager::kInviteTitle);
}
