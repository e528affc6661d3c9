/*
 * Keeps a share button disabled until the player is logged in, and shares the run score as it
 * stands when the button is pressed. Start deals with a login that already exists, the login
 * message with one that comes later.
 */
#include "social/Button_FBPost.h"

#include "platform/core/Node.h"
#include "platform/presentation/ui/Button.h"
#include "social/FacebookManager.h"
#include "social/LoginWatch.h"

ZD_DEFINE_COMPONENT(Button_FBPost)

void Button_FBPost::Describe(zd::TypeBuilder<Button_FBPost>& t) {
    t.Method("FBPostButtonPressed", &Button_FBPost::FBPostButtonPressed);
    t.Method(kFacebookLoginMessage, &Button_FBPost::OnFacebookLogin);
}

void Button_FBPost::Visit(zd::Fields& f) {
    f.Field("gameController", gameController);
}

void Button_FBPost::Start() {
    if (FacebookManager::Instance(engine()).LoggedIn()) return;
    if (auto* button = GetComponent<zd::Button>()) button->interactable = false;
}

void Button_FBPost::OnFacebookLogin() {
    if (auto* button = GetComponent<zd::Button>()) button->interactable = true;
}

void Button_FBPost::FBPostButtonPressed() {
    // An unset controller makes the press do nothing.
    if (gameController) FacebookManager::Instance(engine()).PostToWall(gameController->RunScore());
}
