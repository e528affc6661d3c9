/*
 * Drives the loaded runner scene through its buttons and checks the visible nodes, their texts and
 * the managers' state. Each test builds its own engine, and a failed load ends the test with the
 * log as its message. The screens are walked in one sequence, so later expectations rest on
 * earlier steps: the score and coins of the run come back in the statistics and the store. The
 * purchase test runs two engines in turn on one settings file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "RunnerSceneFile.h"
#include "game/AudioManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/MissionManager.h"
#include "game/PowerUpManager.h"
#include "game/StaticData.h"
#include "gui/GUIManager.h"
#include "platform/data/SceneDump.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/Text.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"

namespace runner_test {
namespace {

using Corvane::Game::GUIState;

// A missing text fails the test but still returns an empty string, so the remaining checks run and
// report as well.
std::string TextAt(const RunnerSceneFile& r, const std::string& path) {
    const zd::Text* t = r.Text(path);
    EXPECT_TRUE(t) << "no text at " << path;
    return t ? t->text : "";
}

// Takes the parents into account: a node switched on under a hidden panel counts as not shown. A
// missing node gives false but also records a failure, so EXPECT_FALSE(Shown(...)) cannot pass
// quietly on a mistyped path.
bool Shown(const RunnerSceneFile& r, const std::string& path) {
    const zd::Node* n = r.Node(path);
    EXPECT_TRUE(n) << "no node " << path;
    return n && n->activeInHierarchy();
}

// The file holds every runner manager and a GUI manager whose every
// reference resolves; the run controller has made the selected character.
TEST(RunnerScene, LoadsWithEveryPartWired) {
    RunnerSceneFile r;
    ASSERT_TRUE(r.Load()) << r.LogText();
    // Warnings count as well as errors, so a scene that loads with complaints fails here.
    EXPECT_EQ(r.log->CountAt(zd::LogLevel::Warning) + r.log->CountAt(zd::LogLevel::Error), 0u) << r.LogText();
    EXPECT_TRUE(Corvane::Game::StaticData::instance);
    EXPECT_TRUE(Corvane::Game::AudioManager::instance);
    EXPECT_TRUE(Corvane::Game::PowerUpManager::instance);
    EXPECT_TRUE(Corvane::Game::MissionManager::instance);
    ASSERT_TRUE(r.gm().character);
    EXPECT_EQ(r.gm().character->name, "Runner(Clone)");
    EXPECT_TRUE(r.gm().character->GetComponent<Corvane::Player::PlayerAnimation>());
    EXPECT_EQ(r.gm().playerController.get(), Corvane::Player::PlayerController::instance.get());

    // The dump lists the GUI manager's settings by field name, so a reference added later is
    // checked without naming it here.
    const auto dump = nlohmann::json::parse(zd::DumpScene(*r.engine));
    bool found = false;
    // Nodes without components have no such key in the dump; the empty array stands in for it.
    for (const auto& node : dump["nodes"])
        for (const auto& c : node.value("components", nlohmann::json::array()))
            if (c["type"] == "Corvane.Game.GUIManager") {
                found = true;
                for (const auto& [field, value] : c["settings"].items())
                    EXPECT_FALSE(value.is_null()) << field;
            }
    // Without this the loop above would pass with nothing checked if no GUI manager were in the
    // dump.
    EXPECT_TRUE(found);
}

// Through the buttons: the main menu, a run, its pause, its end, the
// missions, statistics and the store, each shown with its texts.
TEST(RunnerScene, TheScreensThroughTheirButtons) {
    RunnerSceneFile r;
    ASSERT_TRUE(r.Load()) << r.LogText();
    // Comes after Load, because RemoveDriver does nothing while there is no driver instance.
    r.RemoveDriver();  // the scores are the test's own
    EXPECT_TRUE(Shown(r, "GUI/MainMenu") && Shown(r, "GUI/Logo"));
    EXPECT_FALSE(Shown(r, "GUI/InGameTop"));

    r.Press("GUI/MainMenu/Play");
    EXPECT_EQ(r.gui().guiState, GUIState::InGame);
    EXPECT_TRUE(Shown(r, "GUI/InGameTop") && Shown(r, "GUI/InGameLeft") && Shown(r, "GUI/InGameRight"));
    EXPECT_FALSE(Shown(r, "GUI/MainMenu"));
    // These amounts are followed to the end of the test: 42 is the score on the pause and end
    // screens and then the high score, and 3 is the run's coins, then the banked total, then the
    // coins available in the store.
    r.dm().AddToScore(42.0f);
    r.dm().AddToCoins(3, true);
    EXPECT_EQ(TextAt(r, "GUI/InGameTop/Score"), "42");
    EXPECT_EQ(TextAt(r, "GUI/InGameLeft/Coins"), "3");

    r.Press("GUI/InGameRight/Pause");
    EXPECT_TRUE(r.gm().gamePaused);
    EXPECT_TRUE(Shown(r, "GUI/Pause"));
    EXPECT_EQ(TextAt(r, "GUI/Pause/Box/Score"), "42");
    EXPECT_EQ(TextAt(r, "GUI/Pause/Box/Coins"), "3");
    r.Press("GUI/Pause/Box/Resume");
    EXPECT_FALSE(r.gm().gamePaused);
    EXPECT_TRUE(Shown(r, "GUI/InGameTop"));

    // No defib to pay a revive with: the run ends on the end-of-run screen.
    r.gm().GameOver(Corvane::Game::GameOverType::Pit, true);
    // 125 frames, a little over two seconds at 60 a second, give the end screen time to come up
    // after the run is lost.
    r.engine->RunFrames(2 * 60 + 5);
    EXPECT_TRUE(Shown(r, "GUI/EndGame"));
    EXPECT_EQ(TextAt(r, "GUI/EndGame/Box/Score"), "42");
    EXPECT_EQ(TextAt(r, "GUI/EndGame/Box/Coins"), "3");
    EXPECT_EQ(TextAt(r, "GUI/EndGame/Box/Multiplier"), "1x");
    r.Press("GUI/EndGame/Box/MainMenu");
    EXPECT_TRUE(Shown(r, "GUI/MainMenu"));
    EXPECT_EQ(r.dm().totalCoins, 3) << "the run's coins are banked";

    r.Press("GUI/MainMenu/Missions");
    EXPECT_TRUE(Shown(r, "GUI/Missions"));
    EXPECT_EQ(TextAt(r, "GUI/Missions/Box/Mission1"), "Score 500 points in one run");
    EXPECT_EQ(TextAt(r, "GUI/Missions/Box/Mission2"), "Collect 25 coins in one run");
    EXPECT_EQ(TextAt(r, "GUI/Missions/Box/Mission3"), "Play 3 runs");
    EXPECT_EQ(TextAt(r, "GUI/Missions/Box/Multiplier"), "1x");
    EXPECT_TRUE(Shown(r, "GUI/Missions/Box/Back"));
    r.Press("GUI/Missions/Box/Back");

    r.Press("GUI/MainMenu/Stats");
    // One run has been played, so its score of 42 is the high score and the play count is 1.
    EXPECT_EQ(TextAt(r, "GUI/Stats/Box/HighScore"), "42");
    EXPECT_EQ(TextAt(r, "GUI/Stats/Box/PlayCount"), "1");
    EXPECT_EQ(TextAt(r, "GUI/Stats/Box/Coins"), "3");
    r.Press("GUI/Stats/Box/Back");

    r.Press("GUI/MainMenu/Store");
    EXPECT_TRUE(Shown(r, "GUI/Store"));
    EXPECT_EQ(TextAt(r, "GUI/Store/Box/Title"), "Runner");
    // The store opens on the character already owned: the price line says so and there is no buy
    // button.
    EXPECT_EQ(TextAt(r, "GUI/Store/Box/Coins"), "Purchased\n  (3 Coins Available)");
    EXPECT_FALSE(Shown(r, "GUI/Store/Box/Buy"));
    ASSERT_TRUE(r.gui().storeItemPreview);
    EXPECT_EQ(r.gui().storeItemPreview->parent(), r.Node("StoreStage"));
    r.Press("GUI/Store/Box/Next");
    EXPECT_EQ(TextAt(r, "GUI/Store/Box/Title"), "Sprinter");
    EXPECT_EQ(TextAt(r, "GUI/Store/Box/Coins"), "Cost: 250\n  (3 Coins Available)");
    // The button is offered by ownership, not by means: it shows at a cost of 250 with only 3
    // coins in hand.
    EXPECT_TRUE(Shown(r, "GUI/Store/Box/Buy"));
    r.Press("GUI/Store/Box/Selection");
    EXPECT_EQ(TextAt(r, "GUI/Store/Box/Title"), "Double Coins");
    // The label names the list a press would switch to, so it reads "Characters" while power-ups
    // are on show.
    EXPECT_EQ(TextAt(r, "GUI/Store/Box/Selection/Label"), "Characters");
    r.Press("GUI/Store/Box/Back");
    EXPECT_TRUE(Shown(r, "GUI/MainMenu"));
    // Leaving the store must also take away the preview model that stood under "StoreStage".
    EXPECT_FALSE(r.gui().storeItemPreview);
}

// Two presses inside the click delay: the second does nothing.
TEST(RunnerScene, ButtonsShareTheClickDelay) {
    RunnerSceneFile r;
    ASSERT_TRUE(r.Load()) << r.LogText();
    r.Press("GUI/MainMenu/Play");
    r.engine->RunFrames(3);
    zd::Node* pause = r.Node("GUI/InGameRight/Pause");
    ASSERT_TRUE(pause);
    // Called for its effect on the shared delay; the answer is not needed.
    r.gui().CanClick();  // a tap a moment ago
    r.engine->RunFrames(3);
    // Pressed directly, since the fixture's Press first runs 15 frames and would wait the delay
    // out. Only seven frames have passed since Play was pressed: one tick and twice three frames.
    pause->GetComponent<zd::Button>()->Press();
    EXPECT_FALSE(r.gm().gamePaused) << "refused";
    // The same button after the full wait now works, which shows that the delay alone held it
    // back.
    r.Press("GUI/InGameRight/Pause");
    EXPECT_TRUE(r.gm().gamePaused);
}

// A purchase goes into the stored settings on disk: the next start of the
// program finds the coins spent, the character owned and selected, and
// plays it.
TEST(RunnerScene, StorePurchasesSurviveARestartOfTheProgram) {
    // The process id keeps test processes running at the same time off each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("zd_runner_store_" + std::to_string(::getpid()) + ".db");
    // A file left under the same name would bring its own coins and purchases into the totals
    // below.
    std::filesystem::remove(file);
    {
        // The inner block ends this engine before the second one opens the same file, as a program
        // exit would.
        RunnerSceneFile r(file);
        // Set before Load so that the scene starts with the coins. Sprinter costs 250, which
        // leaves 300 - 250 = 50.
        r.engine->settings().SetInt("Coins", 300);
        ASSERT_TRUE(r.Load()) << r.LogText();
        r.Press("GUI/MainMenu/Store");
        r.Press("GUI/Store/Box/Next");
        r.Press("GUI/Store/Box/Buy");
        EXPECT_EQ(TextAt(r, "GUI/Store/Box/Coins"), "Purchased\n  (50 Coins Available)");
        r.Press("GUI/Store/Box/Selection");
        r.Press("GUI/Store/Box/Buy");  // 100 for Double Coins: too few coins
        // 50 coins do not cover the 100, so the level stays at 0 and, as the second start
        // confirms, the 50 coins stay too.
        EXPECT_EQ(r.dm().GetPowerUpLevel(Corvane::Game::PowerUpTypes::DoubleCoin), 0);
    }
    {
        RunnerSceneFile r(file);
        ASSERT_TRUE(r.Load()) << r.LogText();
        EXPECT_EQ(r.dm().totalCoins, 50);
        // Character 1 is Sprinter, bought above; a cost of -1 marks it as owned. Buying also
        // selected it, with no separate step in between.
        EXPECT_EQ(r.dm().GetCharacterCost(1), -1);
        EXPECT_EQ(r.dm().GetSelectedCharacter(), 1);
        ASSERT_TRUE(r.gm().character);
        EXPECT_EQ(r.gm().character->name, "Sprinter(Clone)");
        r.Press("GUI/MainMenu/Store");
        // The store now opens on the selected character rather than on the first in the list.
        EXPECT_EQ(TextAt(r, "GUI/Store/Box/Title"), "Sprinter");
        EXPECT_FALSE(Shown(r, "GUI/Store/Box/Buy"));
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace runner_test
