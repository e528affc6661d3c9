/*
 * Begins a login from Start and ignores both outcomes, success and failure.
 */
#include "social/startFBLogin.h"

#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(startFBLogin)

void startFBLogin::Start() {
    FacebookManager::Instance(engine()).Login(
        FacebookManager::kLoginPermissions, [] {}, [](std::string) {});
}
