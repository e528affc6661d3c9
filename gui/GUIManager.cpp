/*
 * Switches the game's screens and keeps their texts, the power-up bar, the mission banner and the
 * tutorial hint up to date. ShowGUI is the centre: it fills the new screen's texts, records the
 * state, has ShowPanels switch the nodes, then refreshes the store or removes its preview. Start
 * has to come first, as it fetches the managers the texts are read from. The bar is drained by a
 * named routine that ActivatePowerUp and RunPaused start and stop. The banner and the hint have
 * flags of their own, which let them survive a change of screen within a run.
 */
#include "gui/GUIManager.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/MissionManager.h"
#include "game/shared/EnumNames.h"
#include "platform/core/Engine.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/Sprite.h"
#include "platform/presentation/ui/EventSystem.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/Text.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(GUIManager, "Corvane.Game.GUIManager")

zd::Ref<GUIManager> GUIManager::instance;

namespace {

// The starts and stops of the bar's routine must use the same name, or a stop would miss the
// running one.
constexpr const char* kPowerUpProgress = "UpdatePowerUpProgress";

// The panels switched by state, and the states that show each.
using PanelField = zd::Ref<zd::Node> GUIManager::*;
struct ScreenPanel {
    PanelField panel;
    std::initializer_list<GUIState> states;
};

const std::array<ScreenPanel, 13>& ScreenPanels() {
    using S = GUIState;
    // The state lists are initializer_lists, which do not own their elements. Those elements live
    // as long as this static table, so a table built in a local variable and returned by value
    // would leave the lists dangling.
    static const std::array<ScreenPanel, 13> panels{{
        {&GUIManager::logoPanel, {S::MainMenu}},
        {&GUIManager::mainMenuPanel, {S::MainMenu}},
        {&GUIManager::inGameLeftPanel, {S::InGame, S::Tutorial, S::InGameMissions}},
        {&GUIManager::inGameTopPanel, {S::InGame, S::Tutorial, S::InGameMissions}},
        {&GUIManager::inGameRightPanel, {S::InGame, S::Tutorial, S::InGameMissions}},
        {&GUIManager::endGamePanel, {S::EndGame}},
        {&GUIManager::storePanel, {S::Store}},
        {&GUIManager::statsPanel, {S::Stats}},
        {&GUIManager::pausePanel, {S::Pause}},
        {&GUIManager::missionsPanel, {S::Missions}},
        {&GUIManager::revivePanel, {S::Revive}},
        // The overlays' own rules follow in ShowPanels; listed here so that
        // a state outside the run hides them.
        {&GUIManager::tutorialPanel, {}},
        {&GUIManager::inGameMissionsPanel, {}},
    }};
    return panels;
}

// An empty list matches no state, so the two overlays are hidden at each change of screen before
// their own rules are applied.
bool Shows(const ScreenPanel& p, GUIState state) {
    for (GUIState s : p.states)
        if (s == state) return true;
    return false;
}

// An unset or destroyed node is skipped, so a scene may leave out panels it does not have.
void SetActive(const zd::Ref<zd::Node>& node, bool active) {
    if (zd::Node* n = node.get()) n->SetActive(active);
}

}  // namespace

void GUIManager::Describe(zd::TypeBuilder<GUIManager>& t) {
    // Scene controls pass a plain number, so the name is bound to the variant that checks the
    // range before converting.
    t.Method("ShowGUI", &GUIManager::ShowGUIByNumber);
    t.Method("TogglePowerUpVisiblity", &GUIManager::TogglePowerUpVisiblity);
    t.Method("RotateStoreItem", &GUIManager::RotateStoreItem);
    t.Method("PurchaseStoreItem", &GUIManager::PurchaseStoreItem);
    t.Method("RemoveStoreItemPreview", &GUIManager::RemoveStoreItemPreview);
    t.Method("GamePaused", &GUIManager::GamePaused);
    t.Method("GameOver", &GUIManager::GameOver);
}

void GUIManager::Visit(zd::Fields& f) {
    f.Field("clickDelay", clickDelay);
    f.Field("useUITexts", useUITexts);
    f.Field("mainMenuPanel", mainMenuPanel);
    f.Field("revivePanel", revivePanel);
    f.Field("endGamePanel", endGamePanel);
    f.Field("inGameMissionsPanel", inGameMissionsPanel);
    f.Field("pausePanel", pausePanel);
    f.Field("tutorialPanel", tutorialPanel);
    f.Field("inGameScoreText", inGameScoreText);
    f.Field("inGameCoinsText", inGameCoinsText);
    f.Field("inGameSecondaryCoinsText", inGameSecondaryCoinsText);
    f.Field("inGameActivePowerUpImage", inGameActivePowerUpImage);
    f.Field("inGamePowerUpSprites", inGamePowerUpSprites);
    f.Field("inGameActivePowerUpCutoffImage", inGameActivePowerUpCutoffImage);
    f.Field("pauseScoreText", pauseScoreText);
    f.Field("pauseCoinsText", pauseCoinsText);
    f.Field("reviveDescriptionText", reviveDescriptionText);
    f.Field("revivePlayAnimation", revivePlayAnimation);
    f.Field("revivePlayAnimationName", revivePlayAnimationName);
    f.Field("endGameCoinsText", endGameCoinsText);
    f.Field("endGamePlayAnimation", endGamePlayAnimation);
    f.Field("endGamePlayAnimationName", endGamePlayAnimationName);
    f.Field("storeBackToMainMenuButton", storeBackToMainMenuButton);
    f.Field("storePowerUpSelectionButtonText", storePowerUpSelectionButtonText);
    f.Field("storeTitleText", storeTitleText);
    f.Field("storeDescriptionText", storeDescriptionText);
    f.Field("storeCoinsText", storeCoinsText);
    f.Field("storeBuyButton", storeBuyButton);
    f.Field("storePowerUpPreviewTransform", storePowerUpPreviewTransform);
    f.Field("storeCharacterPreviewTransform", storeCharacterPreviewTransform);
    f.Field("statsHighScoreText", statsHighScoreText);
    f.Field("statsPlayCountText", statsPlayCountText);
    f.Field("tutorialLabelText", tutorialLabelText);
    f.Field("missionsBackToMainMenuButton", missionsBackToMainMenuButton);
    f.Field("missionsScoreMultiplierText", missionsScoreMultiplierText);
    f.Field("missionsActiveMission1Text", missionsActiveMission1Text);
    f.Field("missionsActiveMission2Text", missionsActiveMission2Text);
    f.Field("missionsActiveMission3Text", missionsActiveMission3Text);
    f.Field("inGameMissionsMissionCompleteText", inGameMissionsMissionCompleteText);
    f.Field("inGameMissionsPlayAnimation", inGameMissionsPlayAnimation);
    f.Field("inGameMissionsPlayAnimationName", inGameMissionsPlayAnimationName);
    f.Field("logoPanel", logoPanel);
    f.Field("inGameLeftPanel", inGameLeftPanel);
    f.Field("inGameTopPanel", inGameTopPanel);
    f.Field("inGameRightPanel", inGameRightPanel);
    f.Field("storePanel", storePanel);
    f.Field("statsPanel", statsPanel);
    f.Field("missionsPanel", missionsPanel);
    f.Field("pauseSecondaryCoinsText", pauseSecondaryCoinsText);
    f.Field("endGameScoreText", endGameScoreText);
    f.Field("endGameMultiplierText", endGameMultiplierText);
    f.Field("statsCoinsText", statsCoinsText);
}

void GUIManager::OnCreate() {
    instance = this;
}

void GUIManager::Start() {
    gameManager = GameManager::instance;
    dataManager = DataManager::instance;
    missionManager = MissionManager::instance;
    if (GameManager* gm = gameManager.get()) gm->OnPauseGame.Subscribe(this, &GUIManager::RunPaused);
    // The data must be loaded before the ShowGUI call at the end of Start, and before any later
    // screen reads scores or coins.
    if (DataManager* dm = dataManager.get()) dm->EnsureLoaded();
    inGamePowerUpData = CoroutineData{};
    // Puts the last click one full delay before time 0: with a delay of 0.5 the test in CanClick
    // becomes -0.5 + 0.5 < now, so the first tap is accepted.
    lastClickTime = -clickDelay;
    powerUpSprites_.clear();
    // Sprites are resolved once, in the order of the setting, because ActivatePowerUp uses the
    // power-up type as the index. An entry left out would shift all those after it.
    for (const zd::AssetRef& a : inGamePowerUpSprites) powerUpSprites_.push_back(zd::Sprite::FromAsset(a));
    tutorialShown = false;
    ShowGUI(GUIState::MainMenu);
}

void GUIManager::OnDestroy() {
    if (GameManager* gm = gameManager.get()) gm->OnPauseGame.Unsubscribe(this, &GUIManager::RunPaused);
    // A newer manager may already have taken over `instance` in its OnCreate, and must keep it
    // when this one goes.
    if (instance.get() == this) instance = nullptr;
}

// --- screens

bool GUIManager::InRun(GUIState state) {
    // Pause is not part of the run here; rules that also hold during a pause test for it
    // separately.
    return state == GUIState::InGame || state == GUIState::Tutorial || state == GUIState::InGameMissions;
}

void GUIManager::ShowGUIByNumber(int state) {
    if (state < 0 || state > static_cast<int>(GUIState::Inactive)) {
        engine().log().Error("GUIManager: no screen state " + std::to_string(state) + " (0 .. 10)");
        return;
    }
    ShowGUI(static_cast<GUIState>(state));
}

// Must read the previous state before guiState is overwritten, as the store and missions screens
// choose their back buttons by it. The texts are filled before the panels are switched, so a panel
// does not appear with old values.
void GUIManager::ShowGUI(GUIState state) {
    const GUIState previous = guiState;
    const DataManager* dm = dataManager.get();
    switch (state) {
        case GUIState::InGame:
            if (useUITexts) {
                // Brings the icon in line with the power-up on each return to the run, for example
                // after a pause.
                ShowPowerUpIcon(powerUpActive);
                zd::EventSystem::current(engine()).SetSelected(nullptr);
            }
            break;
        case GUIState::EndGame:
            if (useUITexts && dm) {
                SetText(endGameCoinsText, dm->levelCoins);
                SetText(endGameScoreText, dm->GetScore(true));
                if (const MissionManager* mm = missionManager.get())
                    SetText(endGameMultiplierText, MultiplierText(mm->scoreMultiplier));
            }
            if (useUITexts)
                if (zd::Animation* a = endGamePlayAnimation.get())
                    if (zd::AnimationState* s = (*a)[endGamePlayAnimationName]) {
                        s->speed = -1.0f;  // ready to run backwards from its end
                        s->time = s->length;
                    }
            break;
        case GUIState::Store:
            // Coming from any other state neither line applies, and the button stays as it was
            // last set.
            if (previous == GUIState::EndGame) SetActive(storeBackToMainMenuButton, false);
            if (previous == GUIState::MainMenu) SetActive(storeBackToMainMenuButton, true);
            // The store opens on the characters, at the one in use, or at index 0 without a data
            // manager.
            storeSelectingPowerUp = false;
            storeItemIndex = dm ? dm->GetSelectedCharacter() : 0;
            break;
        case GUIState::Stats:
            if (useUITexts && dm) {
                SetText(statsHighScoreText, dm->GetHighScore());
                SetText(statsPlayCountText, dm->GetPlayCount());
                SetText(statsCoinsText, dm->totalCoins);
            }
            break;
        case GUIState::Pause:
            // A banner still on screen when the game is paused finishes at double speed. The clip
            // keeps that speed until PlayFromStart sets it back to 1 for the next banner.
            if (zd::Node* banner = inGameMissionsPanel.get(); banner && banner->activeSelf())
                if (zd::Animation* a = inGameMissionsPlayAnimation.get())
                    if (zd::AnimationState* s = (*a)[inGameMissionsPlayAnimationName]) s->speed = 2.0f;
            if (useUITexts && dm) {
                SetText(pauseScoreText, dm->GetScore(false));
                SetText(pauseCoinsText, dm->levelCoins);
                SetText(pauseSecondaryCoinsText, dm->levelSecondaryCoins);
            }
            break;
        case GUIState::Missions:
            // Decided afresh at each visit, unlike the store's button: shown from the main menu,
            // hidden from everywhere else.
            SetActive(missionsBackToMainMenuButton, previous == GUIState::MainMenu);
            if (useUITexts && dm)
                if (const MissionManager* mm = missionManager.get()) {
                    SetText(missionsScoreMultiplierText, MultiplierText(mm->scoreMultiplier));
                    SetText(missionsActiveMission1Text, dm->GetMissionDescription(mm->GetMission(0)));
                    SetText(missionsActiveMission2Text, dm->GetMissionDescription(mm->GetMission(1)));
                    SetText(missionsActiveMission3Text, dm->GetMissionDescription(mm->GetMission(2)));
                }
            break;
        case GUIState::Revive:
            // The amount owned is the saved total plus what this run has collected: 3 saved and 2
            // collected read as 5.
            if (useUITexts && dm)
                SetText(reviveDescriptionText,
                        "Do you want to use " + std::to_string(dm->GetReviveCost()) +
                            " defib to revive?\n\nYou have " +
                            std::to_string(dm->totalSecondaryCoins + dm->levelSecondaryCoins) + " defibs.");
            if (useUITexts) PlayFromStart(revivePlayAnimation, revivePlayAnimationName, 1.0f);
            break;
        // These states have no texts to fill. Inactive is also absent from the panel table, so it
        // hides every panel listed there.
        case GUIState::MainMenu:
        case GUIState::Tutorial:
        case GUIState::InGameMissions:
        case GUIState::Inactive:
            break;
    }
    guiState = state;
    ShowPanels(state);
    if (state == GUIState::Store) {
        RefreshStoreGUI();
        RefreshStoreItem();
    } else {
        // The preview belongs to the store: leaving the store, by any way, takes it away.
        RemoveStoreItemPreview();
    }
}

void GUIManager::ShowPanels(GUIState state) {
    const auto& panels = ScreenPanels();
    // Hide first, then show, so that a node serving two states ends up shown.
    for (const ScreenPanel& p : panels)
        if (!Shows(p, state)) SetActive(this->*p.panel, false);
    for (const ScreenPanel& p : panels)
        if (Shows(p, state)) SetActive(this->*p.panel, true);
    // The hint shows over the run while it holds; the banner stays over the
    // run and its pause. Both go for good once the run is left.
    if (!InRun(state) && state != GUIState::Pause) {
        // Revive counts as leaving the run, so going from there back to InGame brings back neither
        // the hint nor the banner.
        tutorialShown = false;
        bannerShown_ = false;
    }
    // The first pass hid both overlays, and the flags bring them back. A hint up when Pause opens
    // disappears with its flag kept, and shows again on return to InGame.
    if (InRun(state) && tutorialShown) SetActive(tutorialPanel, true);
    if (InRun(state) || state == GUIState::Pause)
        if (zd::Node* banner = inGameMissionsPanel.get(); banner && bannerShown_) banner->SetActive(true);
}

bool GUIManager::CanClick() {
    // Measured in real time: the drive mode freezes game time behind its
    // pause and results panels, and in frozen game time a refused tap would
    // refuse every later one.
    const float now = time().realtimeSinceStartup;
    const bool accepted = lastClickTime + clickDelay < now;
    // A refused tap also moves the mark. With a delay of 0.5, a tap at 10.0 is accepted, one at
    // 10.3 refused, and one at 10.6 refused too, since 10.3 + 0.5 is later. Taps must pause for
    // longer than the delay to be accepted again.
    lastClickTime = now;
    return accepted;
}

// --- in-game counters and power-up progress

void GUIManager::SetInGameScore(int score) {
    if (useUITexts) SetText(inGameScoreText, score);
}

void GUIManager::SetInGameCoinCount(int coins, bool primaryCoins) {
    if (useUITexts) SetText(primaryCoins ? inGameCoinsText : inGameSecondaryCoinsText, coins);
}

void GUIManager::ShowPowerUpIcon(bool show) const {
    if (const zd::Image* icon = inGameActivePowerUpImage.get()) icon->node().SetActive(show);
}

void GUIManager::ActivatePowerUp(PowerUpTypes powerUpType, bool active, float length) {
    // Stopped in both cases: a new power-up must not leave two routines writing to the bar, and an
    // ended one needs none.
    StopRoutine(kPowerUpProgress);
    if (active) {
        if (useUITexts) {
            const auto type = static_cast<std::size_t>(powerUpType);
            // A type without a sprite in the list leaves the previous picture on the icon.
            if (zd::Image* icon = inGameActivePowerUpImage.get(); icon && type < powerUpSprites_.size())
                icon->sprite = powerUpSprites_[type];
            if (zd::Image* bar = inGameActivePowerUpCutoffImage.get()) bar->SetFillAmount(1.0f);
        }
        // Two values are kept because they part at the first pause: powerUpLength_ stays the full
        // length that the fill is measured against, while the duration becomes the time left.
        powerUpLength_ = length;
        inGamePowerUpData.duration = length;
        // During a pause the length is just stored; RunPaused starts the routine when the run goes
        // on.
        if (!runPaused_) StartRoutine(kPowerUpProgress, &GUIManager::UpdatePowerUpProgress);
    }
    if (useUITexts) ShowPowerUpIcon(active);
    powerUpActive = active;
}

// The display drains with the power-up's own time left, so that it is empty
// exactly when the power-up ends, and holds while the run is paused (the
// power-up keeps its time then).
zd::Routine GUIManager::UpdatePowerUpProgress() {
    // Each start, also the one after a pause, measures from now, with the duration holding the
    // time still left.
    inGamePowerUpData.startTime = time().time;
    const float remainingAtStart = inGamePowerUpData.duration;
    for (;;) {
        // For a length of 10 restarted with 6 left, the cutoff is 1 - 6 / 10 = 0.4 and the bar is
        // filled to 0.6. A length of 0 gives a cutoff of 1, which empties the bar and ends the
        // routine in its first pass.
        const float remaining = remainingAtStart - (time().time - inGamePowerUpData.startTime);
        // 0 when it begins, 1 once spent.
        const float cutoff = powerUpLength_ > 0.0f ? std::min(1.0f, 1.0f - remaining / powerUpLength_) : 1.0f;
        if (useUITexts)
            if (zd::Image* bar = inGameActivePowerUpCutoffImage.get()) bar->SetFillAmount(1.0f - cutoff);
        // Tested after the fill is written, so the last pass leaves the bar at 0.
        if (cutoff >= 1.0f) co_return;
        co_await zd::WaitForSeconds(kPowerUpProgressInterval);
    }
}

void GUIManager::RunPaused(bool paused) {
    // A repeated notice is ignored: a second pause would work out the remaining duration again
    // from the same start time, and a second resume would start the routine again.
    if (paused == runPaused_) return;
    // Recorded even when no power-up is active, because ActivatePowerUp consults it if one begins
    // during the pause.
    runPaused_ = paused;
    if (!powerUpActive) return;
    if (paused) {
        StopRoutine(kPowerUpProgress);
        inGamePowerUpData.CalcuateNewDuration(time().time);
    } else {
        StartRoutine(kPowerUpProgress, &GUIManager::UpdatePowerUpProgress);
    }
}

// --- mission banner and tutorial

void GUIManager::ShowInGameMissionCompletePanel(const std::string& text) {
    zd::Node* banner = inGameMissionsPanel.get();
    // While a banner is up, a further message is dropped, not queued.
    if (banner && banner->activeSelf()) return;
    // The flag, not the node's own state, is what ShowPanels goes by when it restores the banner
    // after a change of screen.
    bannerShown_ = true;
    if (banner) banner->SetActive(true);
    if (useUITexts) {
        SetText(inGameMissionsMissionCompleteText, text);
        PlayFromStart(inGameMissionsPlayAnimation, inGameMissionsPlayAnimationName, 1.0f);
    }
}

zd::Routine GUIManager::InGameMissionPanelHidden() {
    // Runs on another behaviour: reach this one through a handle after the wait.
    const zd::Ref<GUIManager> self = this;
    // The request comes from the end of the banner's own clip, and the node is switched off one
    // frame later instead of inside that call.
    co_await zd::NextFrame();
    if (GUIManager* gui = self.get()) {
        // Without clearing the flag, the next change of screen within the run would show the
        // finished banner again.
        gui->bannerShown_ = false;
        SetActive(gui->inGameMissionsPanel, false);
    }
}

const char* GUIManager::TutorialHint(TutorialType tutorial) {
    switch (tutorial) {
        case TutorialType::Jump:
            return "Swipe up to jump";
        case TutorialType::Slide:
            return "Swipe down to slide";
        case TutorialType::Strafe:
            return "Tilt to turn";
        case TutorialType::Attack:
            return "Tap to attack";
        case TutorialType::Turn:
            return "Swipe left or right\nto turn";
        case TutorialType::GoodLuck:
            return "Good luck!";
    }
    return "";
}

// The wish is remembered even when the run is not on screen: a hint asked for during a pause stays
// hidden until ShowPanels finds the run showing again.
void GUIManager::ShowTutorial(bool show, TutorialType tutorial) {
    tutorialShown = show;
    SetActive(tutorialPanel, show && InRun(guiState));
    if (show && useUITexts) SetText(tutorialLabelText, TutorialHint(tutorial));
}

// --- controls bound in the scene

void GUIManager::GamePaused() {
    // Shows the panel without going through ShowGUI: guiState stays as it was and the other panels
    // remain. The next ShowGUI call for a state other than Pause hides it again.
    SetActive(pausePanel, true);
    if (const DataManager* dm = dataManager.get(); dm && useUITexts) SetText(pauseCoinsText, dm->levelCoins);
}

void GUIManager::GameOver() {
    // Like GamePaused, this leaves guiState alone; it fills in the coins but neither the score nor
    // the multiplier that ShowGUI writes for EndGame.
    SetActive(endGamePanel, true);
    if (const DataManager* dm = dataManager.get(); dm && useUITexts)
        SetText(endGameCoinsText, dm->levelCoins);
}

// The list is taken by value because the routine outlives the call that starts it. A component
// destroyed during the wait is skipped.
zd::Routine GUIManager::EnableComponents(float length, std::vector<zd::Ref<zd::Behaviour>> components) {
    co_await zd::WaitForSeconds(length);
    for (const auto& c : components)
        if (zd::Behaviour* b = c.get()) b->SetEnabled(true);
}

// --- texts

std::string GUIManager::MultiplierText(float multiplier) {
    char text[32];
    // The %g format drops trailing zeros, so 2.0 becomes "2x" and 1.5 becomes "1.5x". At six
    // significant digits the result fits well within 32 characters.
    std::snprintf(text, sizeof text, "%gx", static_cast<double>(multiplier));
    return text;
}

void GUIManager::SetText(const zd::Ref<zd::Text>& text, const std::string& value) const {
    if (zd::Text* t = text.get()) t->text = value;
}

void GUIManager::SetText(const zd::Ref<zd::Text>& text, int value) const {
    if (zd::Text* t = text.get()) t->text = std::to_string(value);
}

// Used for clips that may have been left running or at another speed; does nothing when the
// animation is unset.
void GUIManager::PlayFromStart(const zd::Ref<zd::Animation>& animation, const std::string& clip,
                               float speed) const {
    zd::Animation* a = animation.get();
    if (!a) return;
    a->SetEnabled(true);
    a->Stop();
    // The speed stays with the clip between plays, so it is set each time before Play; a clip name
    // that is not found skips this step.
    if (zd::AnimationState* s = (*a)[clip]) s->speed = speed;
    a->Play(clip);
}

}  // namespace Corvane::Game
