#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerScene.h"
#include "platform/math/Quaternion.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioListenerState.h"
#include "platform/presentation/audio/AudioSource.h"

namespace Corvane::Game::test {
namespace {

using Calls = std::vector<std::string>;

// Writes the run controller's events into the scene's call log, so that
// their order shows among the calls on the collaborators.
struct EventRecorder {
    CallLog* log;
    void Paused(bool paused) { log->Add(std::string("OnPauseGame(") + (paused ? "true" : "false") + ")"); }
    void Started() { log->Add("OnStartGame"); }
    void Listen(GameManager& gm) {
        gm.OnPauseGame.Subscribe(this, &EventRecorder::Paused);
        gm.OnStartGame.Subscribe(this, &EventRecorder::Started);
    }
};

Calls Take(CallLog& log) {
    Calls c = std::move(log.calls);
    log.calls.clear();
    return c;
}

constexpr int kTwoSecondsAndABit = 125;  // frames of 1/60 s

const Calls kStartGame = {"InputController.StartGame", "GUIManager.ShowGUI(InGame)",
                          "PlayerController.StartGame", "OnStartGame"};

// menu -> running -> paused -> running -> ending -> ended -> reviving ->
// running, then in a fresh scene menu -> running -> restart: the flags, the
// screen asked for and the calls on the collaborators, in order.
TEST(RunController, StateTableWalk) {
    RunnerScene s;
    s.engine->settings().SetInt("SecondaryCoins", 5);  // exactly one revive
    s.Load();
    s.AttachCallLog();
    EventRecorder events{&s.calls};
    events.Listen(*s.gm);
    auto flags = [&](bool active, bool paused) {
        EXPECT_EQ(s.gm->gameActive, active);
        EXPECT_EQ(s.gm->gamePaused, paused);
    };

    // menu
    flags(false, false);
    EXPECT_EQ(s.gui->guiState, GUIState::MainMenu);
    EXPECT_FALSE(s.music()->isPlaying());

    // -> running
    s.gm->StartGame(false);
    flags(true, false);
    EXPECT_EQ(Take(s.calls), kStartGame);
    EXPECT_TRUE(s.music()->isPlaying());
    EXPECT_TRUE(s.input->enabled());

    // -> paused
    s.gm->PauseGame(true);
    flags(true, true);
    EXPECT_EQ(Take(s.calls), (Calls{"GUIManager.ShowGUI(Pause)", "OnPauseGame(true)"}));
    EXPECT_FALSE(s.music()->isPlaying());
    EXPECT_FALSE(s.input->enabled());

    // -> running
    s.gm->PauseGame(false);
    flags(true, false);
    EXPECT_EQ(Take(s.calls), (Calls{"GUIManager.ShowGUI(InGame)", "OnPauseGame(false)"}));
    EXPECT_TRUE(s.music()->isPlaying());
    EXPECT_TRUE(s.input->enabled());

    // -> ending: the player is told at once, the rest at the end of the frame.
    s.gm->GameOver(GameOverType::Pit, true);
    flags(false, false);
    EXPECT_TRUE(s.gm->gameOverPending());
    EXPECT_EQ(Take(s.calls), (Calls{"PlayerController.GameOver(Pit)"}));
    s.engine->Tick();
    // The player stood on the ground, so it switched itself off and is not told again.
    EXPECT_EQ(Take(s.calls), (Calls{"InputController.GameOver", "MissionManager.GameOver",
                                    "ChaseController.GameOver(Pit)"}));
    EXPECT_FALSE(s.music()->isPlaying());
    EXPECT_FALSE(s.input->enabled());
    EXPECT_EQ(s.engine->settings().GetInt("PlayCount"), 0);  // a revive is on offer: not over yet

    // -> ended, two seconds later: the revive offer.
    s.engine->RunFrames(60);
    EXPECT_TRUE(s.calls.calls.empty());
    s.engine->RunFrames(kTwoSecondsAndABit - 60);
    EXPECT_EQ(Take(s.calls), (Calls{"GUIManager.ShowGUI(Revive)"}));
    EXPECT_EQ(s.gui->guiState, GUIState::Revive);
    EXPECT_FALSE(s.gm->gameOverPending());
    flags(false, false);

    // -> reviving
    s.gm->TryRevive();
    EXPECT_TRUE(s.gm->reviving());
    flags(false, false);
    // The revive's charge shows on the secondary coin display; moving the
    // track back takes the distance off the score, which re-running earns back.
    EXPECT_EQ(
        Take(s.calls),
        (Calls{"GUIManager.SetInGameCoinCount(0,false)", "InfiniteObjectGenerator.PrepareForRevive(false)",
               "InfiniteObjectGenerator.MoveObjects(-0)", "InfiniteObjectGenerator.MoveObjects(-20)",
               "GUIManager.SetInGameScore(-20)", "InfiniteObjectGenerator.SpawnObjectRun(true)",
               "CameraController.enabled(false)", "PlayerController.ResetValues(true)"}));
    EXPECT_EQ(s.dm->GetTotalCoins(false), 0);
    EXPECT_TRUE(s.dm->hasBeenRevived);

    // -> running: ground found at the first attempt.
    s.engine->Tick();
    Calls revived = {"PowerUpManager.ResetValues", "ChaseController.Reset(true)",
                     "CameraController.enabled(true)"};
    revived.insert(revived.end(), kStartGame.begin(), kStartGame.end());
    EXPECT_EQ(Take(s.calls), revived);
    EXPECT_FALSE(s.gm->reviving());
    flags(true, false);
    EXPECT_TRUE(s.music()->isPlaying());

    // menu -> running -> restart, in a new scene.
    RunnerScene r;
    r.Load();
    r.AttachCallLog();
    EventRecorder restartEvents{&r.calls};
    restartEvents.Listen(*r.gm);
    r.gm->StartGame(false);
    EXPECT_EQ(Take(r.calls), kStartGame);
    r.gm->RestartGame(false);
    Calls restart = {"InputController.GameOver",
                     "MissionManager.GameOver",
                     "PlayerController.GameOver(Quit)",
                     "ChaseController.GameOver(Quit)",
                     "GUIManager.SetInGameScore(0)",
                     "GUIManager.SetInGameCoinCount(0,true)",
                     "GUIManager.SetInGameCoinCount(0,false)",
                     "PlayerController.ResetValues(false)"};
    restart.insert(restart.end(), kStartGame.begin(), kStartGame.end());
    EXPECT_EQ(Take(r.calls), restart);
    EXPECT_TRUE(r.gm->gameActive);
    EXPECT_FALSE(r.gm->gamePaused);
    EXPECT_EQ(r.gui->guiState, GUIState::InGame);
    EXPECT_EQ(r.engine->settings().GetInt("PlayCount"), 1);  // the quit run counts
}

// Ground hit at height h with capsule centre c: the player stands at h + c + 0.5.
TEST(RunController, ReviveFindsTheGroundBelowThePlayer) {
    struct Case {
        float floorTop, centre;
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.5f, 0.9f}, Case{-4.0f, 0.0f}}) {
        RunnerOptions o;
        o.floorTop = c.floorTop;
        o.capsuleCentre = c.centre;
        RunnerScene s(o);
        s.engine->settings().SetInt("SecondaryCoins", 5);
        s.Load();
        s.gm->StartGame(false);
        s.gm->GameOver(GameOverType::Pit, false);
        s.gm->TryRevive();
        s.engine->Tick();
        const glm::vec3 p = s.player()->node().position();
        EXPECT_FLOAT_EQ(p.y, c.floorTop + c.centre + 0.5f)
            << "floor " << c.floorTop << " centre " << c.centre;
        EXPECT_FLOAT_EQ(p.x, o.playerStart.x);
        EXPECT_FLOAT_EQ(p.z, o.playerStart.z);
        EXPECT_TRUE(s.gm->gameActive);
    }
}

// No platform below: five attempts, one frame apart, each moving the track
// 2 units on; the player keeps its position and the run starts again there.
TEST(RunController, ReviveWithoutGroundMovesTheTrackFiveTimes) {
    RunnerOptions o;
    o.floor = false;
    o.chaser = false;  // and no chaser: its steps are skipped
    RunnerScene s(o);
    s.engine->settings().SetInt("SecondaryCoins", 5);
    s.Load();
    s.gm->StartGame(false);
    s.gm->GameOver(GameOverType::Pit, false);
    s.AttachCallLog();
    s.player()->node().SetRotation(zd::Euler({0.0f, 90.0f, 0.0f}));  // off the track's direction
    s.gm->TryRevive();
    EXPECT_EQ(std::count(s.calls.calls.begin(), s.calls.calls.end(), "PlayerController.UpdateForwardVector"),
              1);
    s.calls.Clear();
    auto move = [](int score) {
        return Calls{"InfiniteObjectGenerator.MoveObjects(2)",
                     "GUIManager.SetInGameScore(" + std::to_string(score) + ")",
                     "InfiniteObjectGenerator.SpawnObjectRun(true)"};
    };
    for (int frame = 1; frame <= 5; ++frame) {
        s.engine->Tick();
        if (frame < 5) {
            EXPECT_EQ(Take(s.calls), move(-20 + 2 * frame)) << "frame " << frame;
        }
    }
    Calls last = move(-10);
    last.insert(last.end(),
                {"PowerUpManager.ResetValues", "CameraController.enabled(true)", "InputController.StartGame",
                 "GUIManager.ShowGUI(InGame)", "PlayerController.StartGame"});
    EXPECT_EQ(Take(s.calls), last);
    EXPECT_EQ(s.player()->node().position(), o.playerStart);
    EXPECT_TRUE(s.gm->gameActive);
    s.engine->Tick();
    EXPECT_TRUE(s.calls.calls.empty());
}

TEST(RunController, SecondPitReportDuringTheEndingIsIgnored) {
    RunnerScene s;
    s.Load();
    s.gm->StartGame(false);
    s.AttachCallLog();
    s.gm->GameOver(GameOverType::Pit, true);
    s.gm->GameOver(GameOverType::Pit, true);  // same frame
    s.engine->Tick();
    s.gm->GameOver(GameOverType::Pit, true);  // after the end-of-frame step
    s.engine->RunFrames(kTwoSecondsAndABit);
    EXPECT_EQ(Take(s.calls), (Calls{"PlayerController.GameOver(Pit)", "InputController.GameOver",
                                    "MissionManager.GameOver", "ChaseController.GameOver(Pit)",
                                    "GUIManager.ShowGUI(EndGame)"}));  // no coins for a revive
    EXPECT_EQ(s.engine->settings().GetInt("PlayCount"), 1);
    const auto& sounds = s.engine->Get<zd::AudioListenerState>().oneShots();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "gameover.ogg");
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
        Calls calls;
    };
    const Calls pausing = {"GUIManager.ShowGUI(Pause)", "OnPauseGame(true)"};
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
        s.AttachCallLog();
        EventRecorder events{&s.calls};
        events.Listen(*s.gm);
        if (c.isPause) {
            s.engine->NotifyAppPause(c.value);
        } else {
            s.engine->NotifyAppFocus(c.value);
        }
        EXPECT_EQ(s.gm->gamePaused, c.pausedAfter);
        EXPECT_EQ(Take(s.calls), c.calls);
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
        EXPECT_EQ(s.gui->guiState, c.screen) << c.allowRevives << " " << c.coins;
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
    EXPECT_EQ(s.gui->guiState, GUIState::EndGame);

    RunnerScene poor;
    poor.Load();
    poor.gm->StartGame(false);
    poor.gm->GameOver(GameOverType::Pit, true);
    poor.engine->RunFrames(kTwoSecondsAndABit);
    poor.AttachCallLog();
    poor.gm->TryRevive();
    poor.engine->Tick();
    EXPECT_TRUE(poor.calls.calls.empty());
    EXPECT_FALSE(poor.gm->gameActive);
}

// A repeated pause is ignored; a restart from the pause screen ends the pause
// first, so the paused parts run again and the next pause is not refused.
TEST(RunController, RestartFromPauseEndsThePause) {
    RunnerScene s;
    s.Load();
    s.gm->StartGame(false);
    s.gm->PauseGame(true);
    s.AttachCallLog();
    EventRecorder events{&s.calls};
    events.Listen(*s.gm);
    s.gm->PauseGame(true);  // a second pause notice: the paused parts are not told twice
    EXPECT_TRUE(s.calls.calls.empty());
    s.gm->RestartGame(false);
    ASSERT_FALSE(s.calls.calls.empty());
    EXPECT_EQ(s.calls.calls.front(), "OnPauseGame(false)");
    EXPECT_FALSE(s.gm->gamePaused);
    EXPECT_TRUE(s.gm->gameActive);
    EXPECT_TRUE(s.input->enabled());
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
        s.AttachCallLog();
        EventRecorder events{&s.calls};
        events.Listen(*s.gm);
        s.gm->BackToMainMenu(true);
        const Calls& c = s.calls.calls;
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
        s.AttachCallLog();
        s.gm->BackToMainMenu(false);
        EXPECT_EQ(Take(s.calls), (Calls{"GUIManager.ShowGUI(MainMenu)"}));
        EXPECT_TRUE(s.gm->gameActive);
    }
}

// The data manager is loaded before the character is read through it, even
// when the scene starts it later; the character and the chaser come from
// their templates; volume, time scale and background switch are set.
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
    EXPECT_EQ(s.player(), Player::PlayerController::instance.get());
    EXPECT_EQ(&s.player()->node(), s.gm->character.get());
    EXPECT_EQ(s.player()->node().position(), o.playerStart);  // the template's own pose
    ASSERT_NE(s.chaser(), nullptr);
    EXPECT_EQ(s.gm->guiManager.get(), s.gui);
    EXPECT_EQ(s.gm->infiniteObjectGenerator.get(), s.generator);
    EXPECT_EQ(s.gm->inputController.get(), s.input);
    EXPECT_EQ(s.gm->cameraController.get(), s.camera);
    EXPECT_FLOAT_EQ(s.engine->time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(zd::AudioListener::volume(*s.engine), 1.0f);
    EXPECT_EQ(s.engine->settings().GetInt("CharacterPurchased0"), 1);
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

TEST(RunController, CoinValueAndPowerUps) {
    RunnerScene s;
    s.Load();
    s.gm->StartGame(false);
    s.AttachCallLog();
    EXPECT_EQ(s.gm->CoinCollected(), 1);
    s.gm->ActivatePowerUp(PowerUpTypes::CoinMagnet, true);
    EXPECT_EQ(s.gm->CoinCollected(), 1);
    s.gm->ActivatePowerUp(PowerUpTypes::DoubleCoin, true);
    EXPECT_EQ(s.gm->CoinCollected(), 2);
    EXPECT_EQ(Take(s.calls), (Calls{
                                 "PowerUpManager.DeactivatePowerUp",
                                 "PowerUpManager.ActivatePowerUp(CoinMagnet)",
                                 "PlayerController.ActivatePowerUp(CoinMagnet,true)",
                                 "GUIManager.ActivatePowerUp(CoinMagnet,true,10)",
                                 "PowerUpManager.DeactivatePowerUp",
                                 "PlayerController.ActivatePowerUp(CoinMagnet,false)",
                                 "GUIManager.ActivatePowerUp(CoinMagnet,false,10)",
                                 "PowerUpManager.ActivatePowerUp(DoubleCoin)",
                                 "PlayerController.ActivatePowerUp(DoubleCoin,true)",
                                 "GUIManager.ActivatePowerUp(DoubleCoin,true,10)",
                             }));
    s.engine->RunFrames(10 * 60 + 5);  // the power-up's 10 s run out
    EXPECT_EQ(s.gm->CoinCollected(), 1);
    EXPECT_EQ(Take(s.calls),
              (Calls{"PowerUpManager.DeactivatePowerUp", "PlayerController.ActivatePowerUp(DoubleCoin,false)",
                     "GUIManager.ActivatePowerUp(DoubleCoin,false,10)"}));
    s.gm->CoinCollected(3, true);
    EXPECT_EQ(s.dm->levelCoins, 3);
}

}  // namespace
}  // namespace Corvane::Game::test
