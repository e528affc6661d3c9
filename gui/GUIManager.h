#pragma once
// The runner's screens: a state machine over GUIState that shows each
// state's panels and hides the others, and fills the texts, images and
// animations of the screen being shown (in-game counters and power-up
// progress, pause, end of run, revive offer, statistics, missions, the
// store with a live preview of the character or power-up on offer, and
// tutorial hints). It also holds the click delay that every menu click
// shares.
//
// Panels by state (a panel setting left empty is skipped):
//
//   MainMenu                          logoPanel, mainMenuPanel
//   InGame, Tutorial, InGameMissions  inGameLeftPanel, inGameTopPanel, inGameRightPanel
//   EndGame                           endGamePanel
//   Store                             storePanel
//   Stats                             statsPanel
//   Pause                             pausePanel
//   Missions                          missionsPanel
//   Revive                            revivePanel
//   Inactive                          none
//
// Two overlays sit over the run: the tutorial hint (shown by ShowTutorial,
// hidden while the run is paused or over, back on the resume while the
// hint holds) and the mission banner (shown by the missions, hidden by the
// banner clip's end, and when the run is left).
//
// With useUITexts false no text, image or UI animation is written; the
// panels and the store's buy button still switch.

#include <memory>
#include <string>
#include <vector>

#include "game/Screens.h"
#include "game/shared/CoroutineData.h"
#include "game/shared/SharedEnums.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace zd {
class Animation;
class Image;
class Sprite;
class Text;
}  // namespace zd

namespace Corvane::Game {

class DataManager;
class GameManager;
class MissionManager;

class GUIManager : public Screens {
    ZD_COMPONENT(GUIManager)
  public:
    static zd::Ref<GUIManager> instance;

    float clickDelay = 0.2f;          // seconds between two accepted clicks, default 0.2
    bool useUITexts = true;           // write the screens' texts, images and UI animations, default true
    zd::Ref<zd::Node> mainMenuPanel;  // the main menu
    zd::Ref<zd::Node> revivePanel;    // the revive offer
    zd::Ref<zd::Node> endGamePanel;   // the end of a run
    zd::Ref<zd::Node> inGameMissionsPanel;  // the in-game mission banner (overlay)
    zd::Ref<zd::Node> pausePanel;           // the pause screen
    zd::Ref<zd::Node> tutorialPanel;        // the tutorial hint (overlay)
    zd::Ref<zd::Text> inGameScoreText;
    zd::Ref<zd::Text> inGameCoinsText;
    zd::Ref<zd::Text> inGameSecondaryCoinsText;
    zd::Ref<zd::Image> inGameActivePowerUpImage;        // icon of the running power-up
    std::vector<zd::AssetRef> inGamePowerUpSprites;     // icons by power-up type 0..3
    zd::Ref<zd::Image> inGameActivePowerUpCutoffImage;  // filled image: the running power-up's time left
    zd::Ref<zd::Text> pauseScoreText;
    zd::Ref<zd::Text> pauseCoinsText;
    zd::Ref<zd::Text> reviveDescriptionText;
    zd::Ref<zd::Animation> revivePlayAnimation;  // the revive panel's entry animation
    std::string revivePlayAnimationName;         // its clip
    zd::Ref<zd::Text> endGameCoinsText;
    zd::Ref<zd::Animation> endGamePlayAnimation;  // the end-of-run animation
    std::string endGamePlayAnimationName;         // its clip
    zd::Ref<zd::Node> storeBackToMainMenuButton;
    zd::Ref<zd::Text> storePowerUpSelectionButtonText;  // "Power Ups" / "Characters"
    zd::Ref<zd::Text> storeTitleText;
    zd::Ref<zd::Text> storeDescriptionText;
    zd::Ref<zd::Text> storeCoinsText;                  // price (or "Purchased") and the balance
    zd::Ref<zd::Node> storeBuyButton;                  // shown while the item can be bought
    zd::Ref<zd::Node> storePowerUpPreviewTransform;    // pose, scale and parent of a power-up's preview
    zd::Ref<zd::Node> storeCharacterPreviewTransform;  // pose, scale and parent of a character's preview
    zd::Ref<zd::Text> statsHighScoreText;
    zd::Ref<zd::Text> statsPlayCountText;
    zd::Ref<zd::Text> tutorialLabelText;
    zd::Ref<zd::Node> missionsBackToMainMenuButton;
    zd::Ref<zd::Text> missionsScoreMultiplierText;  // "{0}x"
    zd::Ref<zd::Text> missionsActiveMission1Text;
    zd::Ref<zd::Text> missionsActiveMission2Text;
    zd::Ref<zd::Text> missionsActiveMission3Text;
    zd::Ref<zd::Text> inGameMissionsMissionCompleteText;
    zd::Ref<zd::Animation> inGameMissionsPlayAnimation;  // the banner's animation
    std::string inGameMissionsPlayAnimationName;         // its clip
    zd::Ref<zd::Node> logoPanel;                         // shown with the main menu
    zd::Ref<zd::Node> inGameLeftPanel;                   // the run's counters and controls
    zd::Ref<zd::Node> inGameTopPanel;
    zd::Ref<zd::Node> inGameRightPanel;
    zd::Ref<zd::Node> storePanel;
    zd::Ref<zd::Node> statsPanel;
    zd::Ref<zd::Node> missionsPanel;
    zd::Ref<zd::Text> pauseSecondaryCoinsText;
    zd::Ref<zd::Text> endGameScoreText;       // the run's score with the mission multiplier
    zd::Ref<zd::Text> endGameMultiplierText;  // "{0}x"
    zd::Ref<zd::Text> statsCoinsText;         // the primary balance

    float lastClickTime = 0.0f;              // real time (s) of the last click, accepted or not
    CoroutineData inGamePowerUpData;         // the progress display's start time and length
    bool powerUpActive = false;              // between ActivatePowerUp(…, true, …) and its end
    bool storeSelectingPowerUp = false;      // the store lists power-ups instead of characters
    int storeItemIndex = 0;                  // the item on offer in the store's list
    zd::Ref<zd::Node> storeItemPreview;      // the store's preview (owned: destroyed when replaced)
    GUIState guiState = GUIState::MainMenu;  // the state of the last ShowGUI
    bool tutorialShown = false;              // a tutorial hint is up
    zd::Ref<GameManager> gameManager;
    zd::Ref<DataManager> dataManager;
    zd::Ref<MissionManager> missionManager;

    // The power-up's time-left display is redrawn this often (seconds of game time).
    static constexpr float kPowerUpProgressInterval = 0.04f;

    static void Describe(zd::TypeBuilder<GUIManager>& t);
    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // Switches the screen: the state's work, then its panels.
    void ShowGUI(GUIState state) override;
    // ShowGUI by the state's number, for controls bound in the scene.
    void ShowGUIByNumber(int state);
    // A click is accepted when more than clickDelay has passed since the
    // previous one; every click, refused ones too, restarts the delay.
    bool CanClick();
    void SetInGameScore(int score) override;
    void SetInGameCoinCount(int coins, bool primaryCoins) override;
    // Shows the power-up's icon and drains its time-left display over `length` seconds.
    void ActivatePowerUp(PowerUpTypes powerUpType, bool active, float length) override;
    // The in-game mission banner; a banner already up is left as it is.
    void ShowInGameMissionCompletePanel(const std::string& text) override;
    // Hides the mission banner one frame later; run by the banner's
    // animation event on its own behaviour.
    zd::Routine InGameMissionPanelHidden();
    void ShowTutorial(bool show, TutorialType tutorial) override;
    // The hint of a tutorial type; empty for a value outside the type.
    static const char* TutorialHint(TutorialType tutorial);

    // --- store
    void RefreshStoreGUI();
    // The live preview of the item on offer, replacing the previous one.
    void RefreshStoreItem();
    // Switches between the characters and the power-ups.
    void TogglePowerUpVisiblity();
    // The next (or previous) item, wrapping; a character reached is selected if owned.
    void RotateStoreItem(bool next);
    // Buys the item on offer when the balance covers it.
    void PurchaseStoreItem();
    void RemoveStoreItemPreview();
    static void ChangeLayers(zd::Node& obj, int layer);

    // --- controls bound in the scene
    void GamePaused();
    void GameOver();
    zd::Routine EnableComponents(float length, std::vector<zd::Ref<zd::Behaviour>> components);

    // The store's price line: "Purchased\n" or "Cost: {cost}\n", two spaces, then the balance.
    static std::string StoreCoinsLine(int cost, int totalCoins);
    // The multiplier as the missions and end-of-run screens show it: "{0}x".
    static std::string MultiplierText(float multiplier);

  private:
    zd::Routine UpdatePowerUpProgress();
    // On the run controller's OnPauseGame: the power-up display holds.
    void RunPaused(bool paused);
    void ShowPanels(GUIState state);
    void SetText(const zd::Ref<zd::Text>& text, const std::string& value) const;
    void SetText(const zd::Ref<zd::Text>& text, int value) const;
    void ShowPowerUpIcon(bool show) const;
    void PlayFromStart(const zd::Ref<zd::Animation>& animation, const std::string& clip, float speed) const;
    static bool InRun(GUIState state);

    std::vector<std::shared_ptr<zd::Sprite>> powerUpSprites_;  // made once from inGamePowerUpSprites
    float powerUpLength_ = 0.0f;                               // seconds the running power-up lasts in all
    bool runPaused_ = false;    // between OnPauseGame(true) and OnPauseGame(false)
    bool bannerShown_ = false;  // the mission banner is up (hidden only while off the run)
};

}  // namespace Corvane::Game
