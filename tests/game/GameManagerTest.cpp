#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerScene.h"
#include "platform/math/Quaternion.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioListenerState.h"
#include "platform/presentation/audio/AudioSource.h"
#include "player/PlayerController.h"

namespace Corvane::Game::test {
namespace {

using CallList = std::vector<std::string>;

// Writes the run controller's events into the scene's call list, so that
// their order shows among the calls on the parts.
struct EventRecorder {
    Calls* log;
    void Paused(bool paused) { log->Add(std::string("OnPauseGame(") + (paused ? "true" : "false") + ")"); }
    void Started() { log->Add("OnStartGame"); }
    void Listen(GameManager& gm) {
        gm.OnPauseGame.Subscribe(this, &EventRecorder::Paused);
        gm.OnStartGame.Subscribe(this, &EventRecorder::Started);
    }
};

CallList Then(CallList first, const CallList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

constexpr int kTwoSecondsAndABit = 125;  // frames of 1/60 s

const CallList kStartGame = {"InputController.StartGame", "GUIManager.ShowGUI(InGame)",
                             "PlayerController.StartGame", "OnStartGame"};

// menu -> running -> paused -> running -> ending -> ended -> reviving ->
// running, then in a fresh scene menu -> running -> restart: the flags and
// the calls on the parts, in order.
TEST(RunController, StateTableWalk) {
    RunnerScene s;
    s.engine->settings().SetInt("SecondaryCoins", 5);  // exactly one revive
    s.Load();
    s.RecordCalls();
    EventRecorder events{&s.calls};
    events.Listen(*s.gm);
    auto flags = [&](bool active, bool paused) {
        EXPECT_EQ(s.gm->gameActive, active);
        EXPECT_EQ(s.gm->gamePaused, paused);
    };

    // menu
    flags(false, false);
    EXPECT_FALSE(s.music()->isPlaying());

    // -> running
    s.gm->StartGame(false);
    flags(true, false);
    EXPECT_EQ(s.calls.Take(), kStartGame);
    EXPECT_TRUE(s.music()->isPlaying());

    // -> paused
    s.gm->PauseGame(true);
    flags(true, true);
    EXPECT_EQ(s.calls.Take(), (CallList{"GUIManager.ShowGUI(Pause)", "OnPauseGame(true)"}));
    EXPECT_FALSE(s.music()->isPlaying());
    EXPECT_FALSE(s.input->enabled());

    // -> running
    s.gm->PauseGame(false);
    flags(true, false);
    EXPECT_EQ(s.calls.Take(), (CallList{"GUIManager.ShowGUI(InGame)", "OnPauseGame(false)"}));
    EXPECT_TRUE(s.music()->isPlaying());
    EXPECT_TRUE(s.input->enabled());

    // -> ending: the player is told at once, the rest at the end of the frame.
    s.gm->GameOver(GameOverType::Pit, true);
    flags(false, false);
    EXPECT_TRUE(s.gm->gameOverPending());
    EXPECT_EQ(s.calls.Take(), (CallList{"PlayerController.GameOver(Pit)"}));
    s.engine->Tick();
    // The player stood on the ground, so it switched itself off and is not told again.
    EXPECT_EQ(s.calls.Take(), (CallList{"InputController.GameOver", "MissionManager.GameOver",
                                        "ChaseController.GameOver(Pit)"}));
    EXPECT_FALSE(s.music()->isPlaying());
    EXPECT_EQ(s.engine->settings().GetInt("PlayCount"), 0);  // a revive is on offer: not over yet

    // -> ended, two seconds later: the revive offer.
    s.engine->RunFrames(60);
    EXPECT_TRUE(s.calls.list().empty());
    s.engine->RunFrames(kTwoSecondsAndABit - 60);
    EXPECT_EQ(s.calls.Take(), (CallList{"GUIManager.ShowGUI(Revive)"}));
    EXPECT_FALSE(s.gm->gameOverPending());
    flags(false, false);

    // -> reviving: the charge shows on the secondary coin display.
    s.gm->TryRevive();
    EXPECT_TRUE(s.gm->reviving());
    flags(false, false);
    EXPECT_EQ(
        s.calls.Take(),
        (CallList{"GUIManager.SetInGameCoinCount(0,false)", "InfiniteObjectGenerator.PrepareForRevive(false)",
                  "CameraController.enabled(false)", "PlayerController.ResetValues(true)"}));
    EXPECT_EQ(s.dm->GetTotalCoins(false), 0);
    EXPECT_TRUE(s.dm->hasBeenRevived);

    // -> running: ground found at the first attempt.
    s.engine->Tick();
    EXPECT_EQ(s.calls.Take(), Then({"PowerUpManager.ResetValues", "ChaseController.Reset(true)",
                                    "CameraController.enabled(true)"},
                                   kStartGame));
    EXPECT_FALSE(s.gm->reviving());
    flags(true, false);
    EXPECT_TRUE(s.music()->isPlaying());

    // menu -> running -> restart, in a new scene.
    RunnerScene r;
    r.Load();
    r.RecordCalls();
    EventRecorder restartEvents{&r.calls};
    restartEvents.Listen(*r.gm);
    r.gm->StartGame(false);
    EXPECT_EQ(r.calls.Take(), kStartGame);
    r.gm->RestartGame(false);
    EXPECT_EQ(r.calls.Take(),
              Then({"InputController.GameOver", "MissionManager.GameOver", "PlayerController.GameOver(Quit)",
                    "ChaseController.GameOver(Quit)", "GUIManager.SetInGameScore(0)",
                    "GUIManager.SetInGameCoinCount(0,true)", "GUIManager.SetInGameCoinCount(0,false)",
                    "PlayerController.ResetValues(false)"},
                   kStartGame));
    EXPECT_TRUE(r.gm->gameActive);
    EXPECT_FALSE(r.gm->gamePaused);
    EXPECT_EQ(r.engine->settings().GetInt("PlayCount"), 1);  // the quit run counts
}

// Ground hit at height h with capsule centre c: the player (the real one,
// which a revive reset leaves where it is) stands at h + c + 0.5.
TEST(RunController, ReviveFindsTheGroundBelowThePlayer) {
    struct Case {
        float floorTop, centre;
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.5f, 0.9f}, Case{-4.0f, 0.0f}}) {
        RunnerOptions o;
        o.floorTop = c.floorTop;
        o.capsuleCentre = c.centre;
        o.realPlayer = true;
        RunnerScene s(o);
        s.engine->settings().SetInt("SecondaryCoins", 5);
        s.Load();
        s.gm->StartGame(false);
        s.gm->GameOver(GameOverType::Pit, false);
        s.gm->TryRevive();
        s.engine->Tick();
        const glm::vec3 p = s.playerController()->node().position();
        EXPECT_FLOAT_EQ(p.y, c.floorTop + c.centre + 0.5f)
            << "floor " << c.floorTop << " centre " << c.centre;
        EXPECT_FLOAT_EQ(p.x, o.playerStart.x);
        EXPECT_FLOAT_EQ(p.z, o.playerStart.z);
        EXPECT_TRUE(s.gm->gameActive);
    }
}

// A player facing off the track is turned along the track's direction. No
// platform below: five attempts, one frame apart, each moving the track a
// tenth of the revive distance on; the player keeps its position and the run
// starts again there.
TEST(RunController, ReviveWithoutGroundMovesTheTrackFiveTimes) {
    RunnerOptions o;
    o.floor = false;
    o.chaser = false;  // and no chaser: its steps are skipped
    RunnerScene s(o);
    s.engine->settings().SetInt("SecondaryCoins", 5);
    s.Load();
    s.gm->StartGame(false);
    s.gm->GameOver(GameOverType::Pit, false);
    s.track->moveDirection = {1.0f, 0.0f, 0.0f};
    s.RecordCalls();
    s.gm->TryRevive();
    EXPECT_EQ(
        s.calls.Take(),
        (CallList{"GUIManager.SetInGameCoinCount(0,false)", "InfiniteObjectGenerator.PrepareForRevive(false)",
                  "CameraController.enabled(false)", "PlayerController.ResetValues(true)",
                  "PlayerController.UpdateForwardVector(1,0,0)"}));
    for (int frame = 1; frame <= 4; ++frame) {
        s.engine->Tick();
        EXPECT_EQ(s.calls.Take(), (CallList{"InfiniteObjectGenerator.MoveObjects(2)"})) << "frame " << frame;
    }
    s.engine->Tick();
    EXPECT_EQ(s.calls.Take(),
              (CallList{"InfiniteObjectGenerator.MoveObjects(2)", "PowerUpManager.ResetValues",
                        "CameraController.enabled(true)", "InputController.StartGame",
                        "GUIManager.ShowGUI(InGame)", "PlayerController.StartGame"}));
    EXPECT_EQ(s.player()->node().position(), o.playerStart);
    EXPECT_TRUE(s.gm->gameActive);
    s.engine->Tick();
    EXPECT_TRUE(s.calls.list().empty());
}

// A second pit report while the run ends is ignored. The player is told
// again at the end of the frame only while it is still enabled (in the air).
TEST(RunController, SecondPitReportDuringTheEndingIsIgnored) {
    for (bool airborne : {false, true}) {
        SCOPED_TRACE(airborne ? "in the air" : "on the ground");
        RunnerOptions o;
        o.airborne = airborne;
        RunnerScene s(o);
        s.Load();
        s.gm->StartGame(false);
        s.RecordCalls();
        s.gm->GameOver(GameOverType::Pit, true);
        s.gm->GameOver(GameOverType::Pit, true);  // same frame
        s.engine->Tick();
        s.gm->GameOver(GameOverType::Pit, true);  // after the end-of-frame step
        s.engine->RunFrames(kTwoSecondsAndABit);
        CallList expected = {"PlayerController.GameOver(Pit)", "InputController.GameOver",
                             "MissionManager.GameOver"};
        if (airborne) expected.push_back("PlayerController.GameOver(Pit)");
        expected.push_back("ChaseController.GameOver(Pit)");
        expected.push_back("GUIManager.ShowGUI(EndGame)");  // no coins for a revive
        EXPECT_EQ(s.calls.Take(), expected);
        EXPECT_EQ(s.engine->settings().GetInt("PlayCount"), 1);
        const auto& sounds = s.engine->Get<zd::AudioListenerState>().oneShots();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, "gameover.ogg");
    }
}

// The application pauses a running run only; nothing it says resumes one.
TEST(RunController, ApplicationPauseAndFocus) {
    enum class From { Running, Paused, Menu };
    struct Case {
        const char* name;
        From from;
        bool isPause;  // OnAppPause, else OnAppFocus
        bool value;
        bool pausedAfter;
        CallList calls;
    };
    const CallList pausing = {"GUIManager.ShowGUI(Pause)", "OnPauseGame(true)"};
    const Case cases[] = {
        {"pause while running", From::Running, true, true, true, pausing},
        {"focus lost while running", From::Running, false, false, true, pausing},
        {"pause while paused", From::Paused, true, true, true, {}},
        {"resume while paused", From::Paused, true, false, true, {}},
        {"focus back while paused", From::Paused, false, true, true, {}},
        {"resume while running", From::Running, true, false, false, {}},
        {"focus back while running", From::Running, false, true, false, {}},
        {"pause in the menu", From::Menu, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerScene s;
        s.Load();
        if (c.from != From::Menu) s.gm->StartGame(false);
        if (c.from == From::Paused) s.gm->PauseGame(true);
        s.RecordCalls();
        EventRecorder events{&s.calls};
        events.Listen(*s.gm);
        if (c.isPause) {
            s.engine->NotifyAppPause(c.value);
        } else {
            s.engine->NotifyAppFocus(c.value);
        }
        EXPECT_EQ(s.gm->gamePaused, c.pausedAfter);
        EXPECT_EQ(s.calls.Take(), c.calls);
    }
}

TEST(RunController, ReviveIsOfferedExactlyWhenItCanBePaid) {
    struct Case {
        bool allowRevives;
        int coins;
        GUIState screen;
    };
    for (const Case& c : {Case{true, 5, GUIState::Revive}, Case{true, 4, GUIState::EndGame},
                          Case{false, 5, GUIState::EndGame}}) {
        RunnerOptions o;
        o.allowRevives = c.allowRevives;
        RunnerScene s(o);
        s.engine->settings().SetInt("SecondaryCoins", c.coins - 1);
        s.Load();
        s.gm->StartGame(false);
        s.dm->AddToCoins(1, false);  // one of them picked up in this run
        s.gm->GameOver(GameOverType::Pit, true);
        s.engine->RunFrames(kTwoSecondsAndABit);
        EXPECT_EQ(s.gui->shown, c.screen) << c.allowRevives << " " << c.coins;
    }
}

// A revived run offers no second revive; a double tap on the offer pays once;
// TryRevive without the coins does nothing.
TEST(RunController, OneRevivePerRunPaidOnce) {
    RunnerScene s;
    s.engine->settings().SetInt("SecondaryCoins", 12);
    s.Load();
    s.gm->StartGame(false);
    s.gm->GameOver(GameOverType::Pit, true);
    s.engine->RunFrames(kTwoSecondsAndABit);
    s.gm->TryRevive();
    s.gm->TryRevive();
    s.engine->Tick();
    EXPECT_EQ(s.dm->GetTotalCoins(false), 7);
    EXPECT_TRUE(s.gm->gameActive);

    s.gm->GameOver(GameOverType::Pit, true);
    s.engine->RunFrames(kTwoSecondsAndABit);
    EXPECT_EQ(s.gui->shown, GUIState::EndGame);

    RunnerScene poor;
    poor.Load();
    poor.gm->StartGame(false);
    poor.gm->GameOver(GameOverType::Pit, true);
    poor.engine->RunFrames(kTwoSecondsAndABit);
    poor.RecordCalls();
    poor.gm->TryRevive();
    poor.engine->Tick();
    EXPECT_TRUE(poor.calls.list().empty());
    EXPECT_FALSE(poor.gm->gameActive);
}

// A repeated pause is ignored; a restart from the pause screen ends the pause
// first, so the paused parts run again and the next pause is not refused.
TEST(RunController, RestartFromPauseEndsThePause) {
    RunnerScene s;
    s.Load();
    s.gm->StartGame(false);
    s.gm->PauseGame(true);
    s.RecordCalls();
    EventRecorder events{&s.calls};
    events.Listen(*s.gm);
    s.gm->PauseGame(true);  // a second pause notice: the paused parts are not told twice
    EXPECT_TRUE(s.calls.list().empty());
    s.gm->RestartGame(false);
    ASSERT_FALSE(s.calls.list().empty());
    EXPECT_EQ(s.calls.list().front(), "OnPauseGame(false)");
    EXPECT_FALSE(s.gm->gamePaused);
    EXPECT_TRUE(s.gm->gameActive);
    s.gm->PauseGame(true);
    EXPECT_TRUE(s.gm->gamePaused);
}

TEST(RunController, BackToMainMenu) {
    {
        SCOPED_TRACE("from pause, with restart");
        RunnerScene s;
        s.Load();
        s.gm->StartGame(false);
        s.gm->PauseGame(true);
        s.RecordCalls();
        EventRecorder events{&s.calls};
        events.Listen(*s.gm);
        s.gm->BackToMainMenu(true);
        const CallList& c = s.calls.list();
        ASSERT_GE(c.size(), 3u);
        EXPECT_EQ(c[0], "OnPauseGame(false)");
        EXPECT_EQ(c[1], "InputController.GameOver");
        EXPECT_EQ(c[c.size() - 2], "OnStartGame");  // the restart
        EXPECT_EQ(c.back(), "GUIManager.ShowGUI(MainMenu)");
        EXPECT_TRUE(s.gm->gameActive);  // running behind the main menu
        EXPECT_FALSE(s.gm->gamePaused);
    }
    {
        SCOPED_TRACE("from running, no restart");
        RunnerScene s;
        s.Load();
        s.gm->StartGame(false);
        s.RecordCalls();
        s.gm->BackToMainMenu(false);
        EXPECT_EQ(s.calls.Take(), (CallList{"GUIManager.ShowGUI(MainMenu)"}));
        EXPECT_TRUE(s.gm->gameActive);
    }
}

// Switching the tutorial rebuilds the start of the track: the ordinary
// layout is laid as a run of pieces when the track has no saved one.
TEST(RunController, ToggleTutorialRebuildsTheTrack) {
    struct Case {
        bool tutorialBefore, savedLayout;
        CallList calls;
    };
    const Case cases[] = {
        {false,
         false,
         {"InfiniteObjectGenerator.ResetValues", "InfiniteObjectGenerator.ShowStartupObjects(true)",
          "InfiniteObjectGenerator.ReadyFromReset"}},
        {true,
         true,
         {"InfiniteObjectGenerator.ResetValues", "InfiniteObjectGenerator.ShowStartupObjects(false)",
          "InfiniteObjectGenerator.ReadyFromReset"}},
        {true,
         false,
         {"InfiniteObjectGenerator.ResetValues", "InfiniteObjectGenerator.ShowStartupObjects(false)",
          "InfiniteObjectGenerator.SpawnObjectRun(false)", "InfiniteObjectGenerator.ReadyFromReset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tutorialBefore ? "off" : "on") + (c.savedLayout ? ", saved layout" : ""));
        RunnerScene s;
        s.Load();
        s.gm->showTutorial = c.tutorialBefore;
        s.track->startupLayout = c.savedLayout;
        s.RecordCalls();
        s.gm->ToggleTutorial();
        EXPECT_EQ(s.gm->showTutorial, !c.tutorialBefore);
        EXPECT_EQ(s.calls.Take(), c.calls);
    }
}

// The data manager is loaded before the character is read through it, even
// when the scene starts it later; the character and the chaser come from
// their templates, and their controllers from them; the other parts are
// found in the scene; volume, time scale and background switch are set.
TEST(RunController, SettingUp) {
    RunnerOptions o;
    o.dataManagerLast = true;
    RunnerScene s(o);
    s.engine->settings().SetInt("CharacterPurchased1", 1);
    s.engine->settings().SetInt("SelectedCharacter", 1);
    s.engine->SetTimeScale(0.5f);
    zd::AudioListener::SetVolume(*s.engine, 0.2f);
    s.Load();
    EXPECT_EQ(s.gm->activeCharacter, 1);
    ASSERT_TRUE(s.gm->character);
    EXPECT_EQ(s.gm->character->name, "Runner(Clone)");
    ASSERT_NE(s.player(), nullptr);
    EXPECT_EQ(&s.player()->node(), s.gm->character.get());
    EXPECT_EQ(s.player()->node().position(), o.playerStart);  // the template's own pose
    ASSERT_NE(s.chaser(), nullptr);
    EXPECT_NE(&s.chaser()->node(), s.gm->character.get());
    EXPECT_EQ(s.gm->guiManager.get(), s.gui);
    EXPECT_EQ(s.gm->infiniteObjectGenerator.get(), s.track);
    EXPECT_EQ(s.gm->inputController.get(), s.input);
    EXPECT_EQ(s.gm->cameraController.get(), s.camera);
    EXPECT_EQ(s.gm->powerUpManager.get(), s.powerUps);
    EXPECT_EQ(s.gm->missionManager.get(), s.missions);
    EXPECT_FLOAT_EQ(s.engine->time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(zd::AudioListener::volume(*s.engine), 1.0f);
    EXPECT_EQ(s.engine->settings().GetInt("CharacterPurchased0"), 1);
}

// A part missing from the scene, or destroyed during the run, is skipped.
TEST(RunController, MissingOrDestroyedPartsAreSkipped) {
    RunnerScene s;
    s.Load();
    s.RecordCalls();
    s.engine->Destroy(&s.gui->node());
    s.engine->Destroy(&s.input->node());
    s.engine->Tick();  // destruction takes effect at the end of the frame
    s.gm->StartGame(false);
    s.gm->PauseGame(true);
    s.gm->PauseGame(false);
    s.gm->RestartGame(false);
    EXPECT_TRUE(s.gm->gameActive);
    for (const std::string& call : s.calls.list()) {
        EXPECT_EQ(call.rfind("GUIManager.", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("InputController.", 0), std::string::npos) << call;
    }
    EXPECT_EQ(std::count(s.calls.list().begin(), s.calls.list().end(), "PlayerController.StartGame"), 2);
}

TEST(RunController, StoreOperations) {
    struct Case {
        const char* name;
        int coins;
        int expectCoins;
        int expectLevel;
    };
    // Upgrade prices are 100 each; the top level is 3.
    for (const Case& c : {Case{"exact coins", 100, 0, 1}, Case{"one short", 99, 99, 0}}) {
        RunnerScene s;
        s.engine->settings().SetInt("Coins", c.coins);
        s.Load();
        s.gm->UpgradePowerUp(PowerUpTypes::Invincibility);
        EXPECT_EQ(s.dm->GetTotalCoins(true), c.expectCoins) << c.name;
        EXPECT_EQ(s.engine->settings().GetInt("Coins"), c.expectCoins) << c.name;
        EXPECT_EQ(s.dm->GetPowerUpLevel(PowerUpTypes::Invincibility), c.expectLevel) << c.name;
    }
    {
        SCOPED_TRACE("at the top level");
        RunnerScene s;
        s.engine->settings().SetInt("Coins", 50);
        s.engine->settings().SetInt("PowerUp2", 3);
        s.Load();
        s.gm->UpgradePowerUp(PowerUpTypes::Invincibility);
        EXPECT_EQ(s.dm->GetTotalCoins(true), 50);
        EXPECT_EQ(s.dm->GetPowerUpLevel(PowerUpTypes::Invincibility), 3);
    }
    {
        SCOPED_TRACE("characters");
        RunnerScene s;
        s.engine->settings().SetInt("Coins", 400);
        s.Load();
        s.gm->SelectCharacter(1);  // not owned
        EXPECT_EQ(s.dm->GetSelectedCharacter(), 0);
        EXPECT_FALSE(s.engine->settings().HasKey("SelectedCharacter"));
        s.gm->PurchaseCharacter(1);
        EXPECT_EQ(s.dm->GetTotalCoins(true), 100);
        EXPECT_EQ(s.dm->GetSelectedCharacter(), 1);
        s.gm->PurchaseCharacter(1);  // owned: no second charge, no coin back
        s.gm->PurchaseCharacter(0);
        s.gm->PurchaseCharacter(5);  // not in the store
        EXPECT_EQ(s.dm->GetTotalCoins(true), 100);
        s.gm->SelectCharacter(0);
        EXPECT_EQ(s.dm->GetSelectedCharacter(), 0);
        EXPECT_EQ(s.gm->activeCharacter, 0);  // takes effect at the next set-up
    }
}

// Activating a power-up ends the running one first; the player and the GUI
// hear of every change, with the power-up's length at its level. A coin is
// worth 2 only while DoubleCoin runs.
TEST(RunController, CoinValueAndPowerUps) {
    RunnerScene s;
    s.Load();
    s.gm->StartGame(false);
    s.RecordCalls();
    EXPECT_EQ(s.gm->CoinCollected(), 1);
    s.gm->ActivatePowerUp(PowerUpTypes::CoinMagnet, true);
    EXPECT_EQ(s.gm->CoinCollected(), 1);
    s.gm->ActivatePowerUp(PowerUpTypes::DoubleCoin, true);
    EXPECT_EQ(s.gm->CoinCollected(), 2);
    auto activation = [](const char* type) {
        return CallList{"PowerUpManager.DeactivatePowerUp",
                        std::string("PowerUpManager.ActivatePowerUp(") + type + ")",
                        std::string("PlayerController.ActivatePowerUp(") + type + ",true)",
                        std::string("GUIManager.ActivatePowerUp(") + type + ",true,10)"};
    };
    EXPECT_EQ(s.calls.Take(), Then(activation("CoinMagnet"), activation("DoubleCoin")));
    // The manager's report that its power-up ended is passed on, not sent back.
    s.gm->ActivatePowerUp(PowerUpTypes::DoubleCoin, false);
    EXPECT_EQ(s.calls.Take(), (CallList{"PlayerController.ActivatePowerUp(DoubleCoin,false)",
                                        "GUIManager.ActivatePowerUp(DoubleCoin,false,10)"}));
    s.gm->CoinCollected(3, true);
    EXPECT_EQ(s.dm->levelCoins, 3);
}

}  // namespace
}  // namespace Corvane::Game::test
