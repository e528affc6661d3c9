#include "gui/GUIManager.h"

#include <cstdio>
#include <string>

#include "game/EnumNames.h"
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

void GUIManager::ShowGUI(GUIState state) {
    if (callLog) callLog->Add("GUIManager.ShowGUI(" + std::string(NameOf(state)) + ")");
    guiState = state;
}

void GUIManager::ActivatePowerUp(PowerUpTypes powerUpType, bool active, float length) {
    if (callLog) {
        char len[32];
        std::snprintf(len, sizeof len, "%g", static_cast<double>(length));
        callLog->Add("GUIManager.ActivatePowerUp(" + std::string(NameOf(powerUpType)) + "," +
                     (active ? "true" : "false") + "," + len + ")");
    }
    powerUpActive = active;
}

void GUIManager::SetInGameScore(int score) {
    if (callLog) callLog->Add("GUIManager.SetInGameScore(" + std::to_string(score) + ")");
}

void GUIManager::SetInGameCoinCount(int coins, bool primaryCoins) {
    if (callLog)
        callLog->Add("GUIManager.SetInGameCoinCount(" + std::to_string(coins) + "," +
                     (primaryCoins ? "true" : "false") + ")");
}

}  // namespace Corvane::Game
