#include "social/Manager_Menu.h"

#include "social/FacebookManager.h"

ZD_DEFINE_COMPONENT(Manager_Menu)

void Manager_Menu::Start() {
    FacebookManager& fb = FacebookManager::Instance(engine());
    if (fb.InitCalled()) return;
    // The set-up only needs the network ready; the login state is read and left alone.
    fb.Initialize([] {});
}
