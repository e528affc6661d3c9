#pragma once
// The runner's screens: records which screen state the game is in and fills
// the screen being shown (in-game counters and power-up progress, pause, end
// of run, revive offer, statistics, missions, store, tutorial hints).
//
// So far it keeps the screen state, answers the parts below it (ShowGUI,
// ActivatePowerUp, the in-game counters, the mission banner and the tutorial
// hints, which show nothing yet), holds the click delay every menu click
// shares and hides the mission banner; the panels, the texts and the store
// are not in yet.

#include <string>

#include "game/Screens.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Corvane::Game {

class GUIManager : public Screens {
    ZD_COMPONENT(GUIManager)
  public:
    static zd::Ref<GUIManager> instance;

    float clickDelay = 0.2f;                // seconds between two accepted clicks, default 0.2
    zd::Ref<zd::Node> inGameMissionsPanel;  // the in-game mission banner; may be empty

    float lastClickTime = 0.0f;              // real time (s) of the last click, accepted or not
    GUIState guiState = GUIState::MainMenu;  // the state of the last ShowGUI
    bool powerUpActive = false;              // between ActivatePowerUp(…, true, …) and its end

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;

    // A click is accepted when more than clickDelay has passed since the
    // previous one; every click, refused ones too, restarts the delay.
    bool CanClick();
    // Hides the mission banner one frame later; run by the banner's
    // animation event on its own behaviour.
    zd::Routine InGameMissionPanelHidden();

    void ShowGUI(GUIState state) override { guiState = state; }
    void ActivatePowerUp(PowerUpTypes /*powerUpType*/, bool active, float /*length*/) override {
        powerUpActive = active;
    }
    void SetInGameScore(int /*score*/) override {}
    void SetInGameCoinCount(int /*coins*/, bool /*primaryCoins*/) override {}
    void ShowInGameMissionCompletePanel(const std::string& /*text*/) override {}
    void ShowTutorial(bool /*show*/, TutorialType /*tutorial*/) override {}
};

}  // namespace Corvane::Game
