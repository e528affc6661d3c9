#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/shared/EnumNames.h"
#include "gui/GUIDelayedClick.h"
#include "gui/coins.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/Text.h"

namespace Corvane::Game::test {
namespace {

// Each state shows its own panels and hides every other; the tutorial hint
// and the mission banner sit over the run, the banner over its pause too.
TEST(GUIManagerScreens, EveryStateShowsItsPanelsAndHidesTheOthers) {
    struct Case {
        GUIState state;
        const char* shown;
    };
    const Case cases[] = {
        {GUIState::MainMenu, "Logo MainMenu"},
        {GUIState::InGame, "InGameLeft InGameTop InGameRight"},
        {GUIState::EndGame, "EndGame"},
        {GUIState::Store, "Store"},
        {GUIState::Stats, "Stats"},
        {GUIState::Pause, "Pause"},
        {GUIState::Tutorial, "InGameLeft InGameTop InGameRight"},
        {GUIState::Missions, "Missions"},
        {GUIState::Revive, "Revive"},
        {GUIState::InGameMissions, "InGameLeft InGameTop InGameRight"},
        {GUIState::Inactive, ""},
    };
    ScreensScene s;
    s.Load();
    EXPECT_EQ(s.ActivePanels(), "Logo MainMenu") << "at the start";
    for (const Case& c : cases) {
        // From every state to every state: nothing of the previous one is left.
        for (const Case& from : cases) {
            s.gui->ShowGUI(from.state);
            s.gui->ShowGUI(c.state);
            EXPECT_EQ(s.ActivePanels(), c.shown) << NameOf(from.state) << " -> " << NameOf(c.state);
            EXPECT_EQ(s.gui->guiState, c.state);
        }
    }
}

TEST(GUIManagerScreens, OverlaysOverTheRun) {
    ScreensScene s;
    s.Load();
    s.gm->StartGame(false);
    s.gui->ShowTutorial(true, TutorialType::Turn);
    EXPECT_EQ(s.ActivePanels(), "InGameLeft InGameTop InGameRight Tutorial");
    EXPECT_EQ(s.TextOf("TutorialLabel").text, "Swipe left or right\nto turn");
    s.gui->ShowInGameMissionCompletePanel("Run 500 m!");
    EXPECT_EQ(s.ActivePanels(), "InGameLeft InGameTop InGameRight Tutorial Banner");

    s.gm->PauseGame(true);
    EXPECT_EQ(s.ActivePanels(), "Pause Banner") << "the hint waits for the resume";
    s.gm->PauseGame(false);
    EXPECT_EQ(s.ActivePanels(), "InGameLeft InGameTop InGameRight Tutorial Banner");
    s.gui->ShowTutorial(false, TutorialType::Jump);
    EXPECT_EQ(s.TextOf("TutorialLabel").text, "Swipe left or right\nto turn") << "hiding keeps the text";

    s.gui->ShowTutorial(true, TutorialType::Jump);
    s.gm->BackToMainMenu(true);
    EXPECT_EQ(s.ActivePanels(), "Logo MainMenu") << "leaving the run takes both away";
    s.gm->StartGame(false);
    EXPECT_EQ(s.ActivePanels(), "InGameLeft InGameTop InGameRight") << "and they do not come back";
}

// The banner shows the text and plays its clip; a second notice while it is
// up changes nothing; the clip's end event hides it a frame later.
TEST(GUIManagerScreens, MissionBannerShowsUntilItsClipEnds) {
    ScreensScene s;
    s.Load();
    s.gm->StartGame(false);
    zd::Animation& clip = *s.gui->inGameMissionsPlayAnimation;
    s.gui->ShowInGameMissionCompletePanel("First");
    s.engine->RunFrames(60);
    s.gui->ShowInGameMissionCompletePanel("Second");
    EXPECT_EQ(s.TextOf("BannerText").text, "First");
    EXPECT_TRUE(clip.IsPlaying("Show"));
    s.gm->PauseGame(true);
    EXPECT_EQ(clip["Show"]->speed, 2.0f) << "a pause hurries the banner away";
    s.gm->PauseGame(false);
    s.engine->RunFrames(63);  // the clip's last 2 s at twice the pace, then a frame
    EXPECT_FALSE(s.Panel("Banner").activeSelf());
    s.gui->ShowInGameMissionCompletePanel("Second");
    EXPECT_EQ(s.TextOf("BannerText").text, "Second");
    EXPECT_EQ(clip["Show"]->speed, 1.0f);
}

TEST(GUIManagerScreens, TutorialHints) {
    const std::pair<TutorialType, const char*> hints[] = {
        {TutorialType::Jump, "Swipe up to jump"},
        {TutorialType::Slide, "Swipe down to slide"},
        {TutorialType::Strafe, "Tilt to turn"},
        {TutorialType::Attack, "Tap to attack"},
        {TutorialType::Turn, "Swipe left or right\nto turn"},
        {TutorialType::GoodLuck, "Good luck!"},
        {static_cast<TutorialType>(6), ""},
    };
    for (const auto& [type, hint] : hints) EXPECT_STREQ(GUIManager::TutorialHint(type), hint);
}

// The run controller's start, pause, game over, revive and restart switch
// the real screens and fill them.
TEST(GUIManagerScreens, TheRunControllerDrivesTheScreens) {
    ScreensOptions o;
    o.secondaryCoins = 3;
    ScreensScene s(o);
    s.Load();
    s.gm->StartGame(false);
    EXPECT_EQ(s.gui->guiState, GUIState::InGame);
    s.dm->AddToScore(123.4f);
    s.dm->AddToCoins(7, true);
    s.dm->AddToCoins(1, false);
    EXPECT_EQ(s.TextOf("InGameScore").text, "123");
    EXPECT_EQ(s.TextOf("InGameCoins").text, "7");
    EXPECT_EQ(s.TextOf("InGameSecondaryCoins").text, "1");

    s.gm->PauseGame(true);
    EXPECT_EQ(s.ActivePanels(), "Pause");
    EXPECT_EQ(s.TextOf("PauseScore").text, "123");
    EXPECT_EQ(s.TextOf("PauseCoins").text, "7");
    EXPECT_EQ(s.TextOf("PauseSecondaryCoins").text, "1");
    s.gm->PauseGame(false);

    s.gm->GameOver(GameOverType::Pit, true);
    s.engine->RunFrames(2 * 60 + 5);
    EXPECT_EQ(s.ActivePanels(), "Revive");
    EXPECT_EQ(s.TextOf("ReviveDescription").text,
              "Do you want to use 2 defib to revive?\n\nYou have 4 defibs.");
    s.gm->TryRevive();
    s.engine->RunFrames(8);  // the ground search gives up after five frames
    EXPECT_EQ(s.ActivePanels(), "InGameLeft InGameTop InGameRight");

    s.gm->GameOver(GameOverType::Pit, true);
    s.engine->RunFrames(2 * 60 + 5);
    EXPECT_EQ(s.ActivePanels(), "EndGame") << "a run is revived once";
    EXPECT_EQ(s.TextOf("EndGameCoins").text, "7");
    EXPECT_EQ(s.TextOf("EndGameScore").text, "123");
    EXPECT_EQ(s.TextOf("EndGameMultiplier").text, "1x");
    s.gm->RestartGame(false);
    EXPECT_EQ(s.ActivePanels(), "InGameLeft InGameTop InGameRight");
    EXPECT_EQ(s.TextOf("InGameScore").text, "0");
    s.gm->BackToMainMenu(true);
    EXPECT_EQ(s.ActivePanels(), "Logo MainMenu");
}

// The missions screen: the multiplier and the three active missions; its
// back button only when opened from the main menu.
TEST(GUIManagerScreens, MissionsScreen) {
    ScreensScene s;
    s.engine->settings().SetInt("Mission0", 2);
    s.engine->settings().SetInt("Mission2", 9);
    s.Load();
    s.gui->ShowGUI(GUIState::Missions);
    EXPECT_EQ(s.TextOf("MissionsMultiplier").text, "2.5x");
    EXPECT_EQ(s.TextOf("Mission1").text, "Mission 2");
    EXPECT_EQ(s.TextOf("Mission2").text, "Mission 4");
    EXPECT_EQ(s.TextOf("Mission3").text, "Mission 9");
    EXPECT_TRUE(s.Panel("MissionsBack").activeSelf());
    s.gui->ShowGUI(GUIState::EndGame);
    s.gui->ShowGUI(GUIState::Missions);
    EXPECT_FALSE(s.Panel("MissionsBack").activeSelf());
    s.gui->ShowGUI(GUIState::Stats);
    EXPECT_EQ(s.TextOf("StatsHighScore").text, "0");
    EXPECT_EQ(s.TextOf("StatsPlayCount").text, "0");
}

// The time-left display is full when a power-up starts, empty exactly when
// it ends, and holds while the run is paused.
TEST(GUIManagerScreens, PowerUpTimeLeftDrainsWithThePowerUp) {
    ScreensScene s;
    s.Load();
    s.gm->StartGame(false);
    s.gm->ActivatePowerUp(PowerUpTypes::CoinMagnet, true);  // 10 s at level 0
    EXPECT_TRUE(s.icon->node().activeSelf());
    ASSERT_TRUE(s.icon->sprite);
    EXPECT_EQ(s.icon->sprite->asset.name, "icons/magnet.png");
    EXPECT_FLOAT_EQ(s.timeLeft->fillAmount(), 1.0f);
    s.engine->RunFrames(5 * 60);
    EXPECT_NEAR(s.timeLeft->fillAmount(), 0.5f, 0.01f);
    s.gm->PauseGame(true);
    s.engine->RunFrames(10 * 60);
    EXPECT_NEAR(s.timeLeft->fillAmount(), 0.5f, 0.01f);
    s.gm->PauseGame(false);
    s.engine->RunFrames(4 * 60);
    EXPECT_NEAR(s.timeLeft->fillAmount(), 0.1f, 0.01f);
    EXPECT_TRUE(s.icon->node().activeSelf());
    s.engine->RunFrames(60 + 3);
    EXPECT_FALSE(s.icon->node().activeSelf()) << "the power-up ended";
    EXPECT_NEAR(s.timeLeft->fillAmount(), 0.0f, 0.01f);
}

// Without UI texts the panels still switch but nothing is written.
TEST(GUIManagerScreens, WithoutUITextsNothingIsWritten) {
    ScreensOptions o;
    o.useUITexts = false;
    ScreensScene s(o);
    s.Load();
    s.gm->StartGame(false);
    s.dm->AddToScore(50.0f);
    s.gm->PauseGame(true);
    EXPECT_EQ(s.ActivePanels(), "Pause");
    for (const char* t : {"InGameScore", "PauseScore", "PauseCoins"}) EXPECT_EQ(s.TextOf(t).text, "-") << t;
}

// A runner button's calls run through the shared click delay; the balance
// label follows the stored balance.
TEST(GUIManagerScreens, ButtonsGoThroughTheClickDelay) {
    ScreensOptions o;
    o.coins = 40;
    ScreensScene s(o);
    s.Load();
    zd::Node* button = s.engine->CreateNode("MissionsButton");
    auto* click = button->AddComponent<GUIDelayedClick>();
    zd::PersistentCall call;
    call.target = s.gui;
    call.method = "ShowGUI";
    call.mode = zd::PersistentCallMode::Int;
    call.intArgument = static_cast<int>(GUIState::Missions);
    click->onClick.push_back(call);
    auto* balance = button->AddComponent<::coins>();
    balance->statsCoinsText = &s.TextOf("StatsCoins");
    s.engine->RunFrames(30);

    click->OnClick();
    EXPECT_EQ(s.gui->guiState, GUIState::Missions);
    s.gui->ShowGUI(GUIState::MainMenu);
    s.engine->RunFrames(6);
    click->OnClick();
    EXPECT_EQ(s.gui->guiState, GUIState::MainMenu) << "a tenth of a second later: refused";
    s.engine->RunFrames(15);
    click->OnClick();
    EXPECT_EQ(s.gui->guiState, GUIState::Missions);

    EXPECT_EQ(s.TextOf("StatsCoins").text, "40");
    s.dm->AdjustTotalCoins(5, true);
    s.engine->Tick();
    EXPECT_EQ(s.TextOf("StatsCoins").text, "45");
}

}  // namespace
}  // namespace Corvane::Game::test
