/*
 * Turns the step from logged out to logged in into one broadcast: Start records the state, Update
 * compares it with the current one, and AnnounceLogin messages the scene's roots.
 */
#include "social/LoginWatch.h"

#include <vector>

#include "platform/core/Engine.h"
#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(LoginWatch)

void AnnounceLogin(zd::Engine& engine) {
    if (!FacebookManager::Instance(engine).LoggedIn()) return;
    // Receivers may change the scene's roots (hide, destroy): walk a copy.
    const std::vector<zd::Node*>& roots = engine.activeScene().roots;
    const std::vector<zd::Ref<zd::Node>> live(roots.begin(), roots.end());
    for (const zd::Ref<zd::Node>& root : live)
        if (root) engine.BroadcastMessage(*root, kFacebookLoginMessage, {}, false);
}

void LoginWatch::Start() {
    loggedIn_ = FacebookManager::Instance(engine()).LoggedIn();
}

void LoginWatch::Update() {
    const bool now = FacebookManager::Instance(engine()).LoggedIn();
    if (now && !loggedIn_) {
        loggedIn_ = true;
        AnnounceLogin(engine());
        return;
    }
    // Following the state down as well lets a later login be announced again.
    loggedIn_ = now;
}
