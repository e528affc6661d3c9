#include "gui/GUIManager.h"

#include "platform/core/Engine.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(GUIManager, "Corvane.Game.GUIManager")

zd::Ref<GUIManager> GUIManager::instance;

void GUIManager::Visit(zd::Fields& f) {
    f.Field("clickDelay", clickDelay);
    f.Field("inGameMissionsPanel", inGameMissionsPanel);
}

void GUIManager::OnCreate() {
    instance = this;
}

void GUIManager::Start() {
    guiState = GUIState::MainMenu;
    lastClickTime = -clickDelay;
}

// Measured in real time: the drive mode freezes game time behind its pause and
// results panels, and in frozen game time a refused tap would refuse every
// later one.
bool GUIManager::CanClick() {
    const float now = time().realtimeSinceStartup;
    const bool accepted = lastClickTime + clickDelay < now;
    lastClickTime = now;
    return accepted;
}

zd::Routine GUIManager::InGameMissionPanelHidden() {
    // Runs on another behaviour: reach this one through a handle after the wait.
    const zd::Ref<GUIManager> self = this;
    co_await zd::NextFrame();
    if (GUIManager* gui = self.get())
        if (zd::Node* panel = gui->inGameMissionsPanel.get()) panel->SetActive(false);
}

}  // namespace Corvane::Game
