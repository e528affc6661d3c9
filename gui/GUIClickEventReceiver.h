#pragma once
// The behaviour on a menu button: applies the GUI manager's shared click
// delay, then performs its click type's action (race and menu loads, pause
// and resume of the car, credits and start panels, the scene loader, the
// store page, erasing all stored progress). The scene loader on the same
// node is reached by the named message kLoadMessage, so this library does
// not know the drive mode that defines it.

#include <string>

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"

namespace Corvane::Game {

class GUIClickEventReceiver : public zd::Behaviour {
    ZD_COMPONENT(GUIClickEventReceiver)
  public:
    static constexpr const char* kLoadMessage = "LOAD";

    ClickType clickType = ClickType::StartGame;  // setting: what this button does
    zd::Ref<zd::Node> credits;                   // setting: the credits panel (creditski hides, Mute shows)
    zd::Ref<zd::Node> menuk;                     // setting: the panel StartGame hides
    zd::Ref<zd::Node> Start1;                    // setting: the panel StartGame shows
    zd::Ref<zd::Node> Start2;                    // setting: the panel kocsi1 shows
    zd::Ref<zd::Node> pause;                     // setting: the pause overlay
    std::string storePageUrl;                    // setting: the maker's page in the application store (pro)

    zd::Ref<zd::Node> car;  // the player's car, found by its tag when pausing or resuming

    static void Describe(zd::TypeBuilder<GUIClickEventReceiver>& t);
    void Visit(zd::Fields& f) override;
    void Start() override;
    void OnClick();

  private:
    zd::Routine Example();
    void LoadRace(const char* scene);
    void LoadFromSceneLoader();
};

}  // namespace Corvane::Game
