#include <gtest/gtest.h>

#include <memory>

#include "RunParts.h"
#include "TestEngine.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/MissionManager.h"
#include "game/StaticData.h"
#include "platform/core/Engine.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"

namespace Corvane::Game::test {
namespace {

// The player data with its tables, a recording GUI manager and a mission
// manager, and optionally a run controller; loaded on the first frame.
struct DataFixture {
    Calls calls;  // outlives the engine, whose shutdown may still write to it
    std::unique_ptr<zd::Engine> engine;
    StaticData* sd = nullptr;
    DataManager* dm = nullptr;
    FakeScreens* gui = nullptr;
    MissionManager* missions = nullptr;
    GameManager* gm = nullptr;

    explicit DataFixture(bool withGameManager = false, bool enableAllPowerUps = false) {
        engine = zd::test::EngineBuilder().Make();
        engine->RegisterScene("Data", [=, this](zd::Engine& e) {
            zd::Node* n = e.CreateNode("Managers");
            sd = n->AddComponent<StaticData>();
            sd->reviveSecondaryCoinCost = 5;
            sd->totalPowerUpLevels = 3;
            // Entry i holds i, so a lookup shows which entry it read.
            for (int i = 0; i < 16; ++i) sd->powerUpLength.push_back(static_cast<float>(i));
            for (int i = 0; i < 12; ++i) sd->powerUpCost.push_back(1000 + i);
            sd->characterCount = 3;
            sd->characterCost = {0, 250, 500};
            dm = n->AddComponent<DataManager>();
            gui = n->AddComponent<FakeScreens>();
            missions = n->AddComponent<MissionManager>();
            if (withGameManager) {
                gm = n->AddComponent<GameManager>();
                gm->enableAllPowerUps = enableAllPowerUps;
            }
            return true;
        });
    }
    zd::Settings& settings() { return engine->settings(); }
    void Load() {
        engine->LoadSceneNow("Data");
        engine->Tick();
        gui->calls = &calls;
    }
};

TEST(DataManager, FreshInstall) {
    for (bool allPowerUps : {false, true}) {
        SCOPED_TRACE(allPowerUps ? "enableAllPowerUps" : "plain");
        DataFixture f(true, allPowerUps);
        f.Load();
        EXPECT_EQ(f.dm->GetTotalCoins(true), 0);
        EXPECT_EQ(f.dm->GetTotalCoins(false), 0);
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(f.dm->GetPowerUpLevel(static_cast<PowerUpTypes>(t)), allPowerUps ? 1 : 0);
            EXPECT_FALSE(f.settings().HasKey(DataManager::PowerUpKey(t)));  // the raised level is not stored
        }
        EXPECT_EQ(f.settings().GetInt("CharacterPurchased0"), 1);
        EXPECT_EQ(f.dm->GetSelectedCharacter(), 0);
        EXPECT_EQ(f.dm->GetCharacterCost(0), -1);
        EXPECT_EQ(f.dm->GetCharacterCost(1), 250);
        EXPECT_EQ(f.dm->GetCharacterCost(2), 500);
    }
}

// Durations: totalPowerUpLevels + 1 entries per power-up; prices:
// totalPowerUpLevels per power-up, -1 once at the top level.
TEST(DataManager, PowerUpTableStridesAndPrices) {
    struct Case {
        int type, level;
        float length;
        int cost;
    };
    const Case cases[] = {
        {0, 0, 0.0f, 1000}, {0, 2, 2.0f, 1002}, {0, 3, 3.0f, -1},     // last price, then the top
        {1, 0, 4.0f, 1003}, {2, 1, 9.0f, 1007}, {3, 2, 14.0f, 1011},  // last entry of both tables
        {3, 3, 15.0f, -1},  {2, 3, 11.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        DataFixture f;
        f.settings().SetInt(DataManager::PowerUpKey(c.type), c.level);
        f.Load();
        const auto t = static_cast<PowerUpTypes>(c.type);
        EXPECT_FLOAT_EQ(f.dm->GetPowerUpLength(t), c.length);
        EXPECT_EQ(f.dm->GetPowerUpCost(t), c.cost);
    }
}

TEST(DataManager, UpgradeStoresTheLevelAndSoundsTheBuyNode) {
    DataFixture f;
    f.Load();
    zd::Node* buy = f.engine->CreateNode("Buy");
    auto* source = buy->AddComponent<zd::AudioSource>();
    source->playOnCreate = false;
    source->clip.name = "buy.ogg";
    f.dm->buy = buy;
    f.dm->UpgradePowerUp(PowerUpTypes::CoinMagnet);
    EXPECT_EQ(f.dm->GetPowerUpLevel(PowerUpTypes::CoinMagnet), 1);
    EXPECT_EQ(f.settings().GetInt("PowerUp1"), 1);
    EXPECT_EQ(f.dm->GetTotalCoins(true), 0);  // the price is the caller's to charge
    EXPECT_TRUE(source->isPlaying());
}

TEST(DataManager, ScoreRoundsHalvesToEven) {
    struct Case {
        float score, multiplier;
        bool withMultiplier;
        int expected;
    };
    const Case cases[] = {
        {100.4f, 1.5f, true, 151}, {100.4f, 1.5f, false, 100}, {2.5f, 1.0f, false, 2},
        {3.5f, 1.0f, false, 4},    {1.0f, 2.5f, true, 2},      {1.0f, 3.5f, true, 4},
    };
    DataFixture f;
    f.Load();
    for (const Case& c : cases) {
        f.dm->score = c.score;
        f.missions->scoreMultiplier = c.multiplier;
        EXPECT_EQ(f.dm->GetScore(c.withMultiplier), c.expected) << c.score << " x " << c.multiplier;
    }
}

TEST(DataManager, ScoreAndCoinsShowInTheInGameDisplays) {
    DataFixture f;
    f.Load();
    f.dm->scoreMult = 2.0f;
    f.dm->AddToScore(1.25f);  // 2.5, shown as 2
    f.dm->AddToCoins(3, true);
    f.dm->AddToCoins(2, false);
    EXPECT_FLOAT_EQ(f.dm->score, 2.5f);
    EXPECT_EQ(f.calls.Take(), (std::vector<std::string>{"GUIManager.SetInGameScore(2)",
                                                        "GUIManager.SetInGameCoinCount(3,true)",
                                                        "GUIManager.SetInGameCoinCount(2,false)"}));
}

// A revive of cost 5 takes the run's secondary coins first and the rest from
// the stored balance, which is written only when it changes.
TEST(DataManager, ReviveChargeSplitsBetweenRunAndStoredCoins) {
    struct Case {
        int level, stored;
        int levelAfter, storedAfter;
        bool written;
    };
    const Case cases[] = {
        {2, 10, 0, 7, true}, {7, 10, 2, 10, false}, {5, 0, 0, 0, false},
        {0, 5, 0, 0, true},  {4, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " stored " + std::to_string(c.stored));
        DataFixture f;
        f.settings().SetInt("SecondaryCoins", c.stored);
        f.Load();
        f.dm->levelSecondaryCoins = c.level;
        f.dm->collisions = 3;
        f.settings().DeleteKey("SecondaryCoins");  // to see whether Revive writes it
        ASSERT_TRUE(f.dm->CanPurchaseRevive());
        f.dm->Revive();
        EXPECT_EQ(f.dm->levelSecondaryCoins, c.levelAfter);
        EXPECT_EQ(f.dm->totalSecondaryCoins, c.storedAfter);
        EXPECT_EQ(f.settings().HasKey("SecondaryCoins"), c.written);
        if (c.written) {
            EXPECT_EQ(f.settings().GetInt("SecondaryCoins"), c.storedAfter);
        }
        EXPECT_EQ(f.dm->collisions, 0);
        EXPECT_TRUE(f.dm->hasBeenRevived);  // one revive per run
        EXPECT_FALSE(f.dm->CanRevive());
        EXPECT_EQ(f.calls.list().back(),
                  "GUIManager.SetInGameCoinCount(" + std::to_string(c.levelAfter) + ",false)");
    }
}

TEST(DataManager, ReviveIsPurchasableFromTheCombinedCoins) {
    DataFixture f;
    f.settings().SetInt("SecondaryCoins", 3);
    f.Load();
    f.dm->levelSecondaryCoins = 1;
    EXPECT_FALSE(f.dm->CanPurchaseRevive());  // 4 < 5
    f.dm->levelSecondaryCoins = 2;
    EXPECT_TRUE(f.dm->CanPurchaseRevive());
}

TEST(DataManager, CharactersAreSelectableOnlyWhenOwned) {
    DataFixture f;
    f.Load();
    f.dm->SetSelectedCharacter(2);
    EXPECT_FALSE(f.settings().HasKey("SelectedCharacter"));
    EXPECT_EQ(f.dm->GetSelectedCharacter(), 0);
    f.dm->PurchaseCharacter(2);
    EXPECT_EQ(f.dm->GetCharacterCost(2), -1);
    f.dm->SetSelectedCharacter(2);
    EXPECT_EQ(f.settings().GetInt("SelectedCharacter"), 2);
    EXPECT_EQ(f.dm->GetTotalCoins(true), 0);  // purchases charge nothing here
}

TEST(DataManager, OutOfRangeIndicesReadAsEmpty) {
    DataFixture f;
    f.Load();
    EXPECT_EQ(f.dm->GetCharacterCost(7), StaticData::kUnbuyable);
    EXPECT_EQ(f.dm->GetCharacterTemplate(-1), nullptr);
    EXPECT_EQ(f.dm->GetCharacterTitle(9), "");
    EXPECT_EQ(f.dm->GetPowerUpCost(PowerUpTypes::None), -1);
    EXPECT_FLOAT_EQ(f.dm->GetPowerUpLength(PowerUpTypes::None), 0.0f);
}

// The end of a run banks its coins, keeps a better score (with the mission
// multiplier) as the high score and counts the run, once; a later game over
// of the same run banks only what was picked up since; a reset records a run
// that ended without a game over (a declined revive); nothing is recorded
// for a run that never started.
TEST(DataManager, RunIsRecordedOnceWhenItEnds) {
    DataFixture f(true);
    f.settings().SetInt("Coins", 10);
    f.settings().SetInt("HighScore", 50);
    f.Load();

    f.dm->GameOver();  // no run started yet
    EXPECT_EQ(f.settings().GetInt("Coins"), 10);
    EXPECT_EQ(f.settings().GetInt("PlayCount"), 0);

    f.gm->OnStartGame.Raise();
    f.dm->AddToCoins(4, true);
    f.dm->AddToCoins(2, false);
    f.dm->score = 40.0f;
    f.missions->scoreMultiplier = 1.5f;  // 60 beats 50
    f.dm->GameOver();
    EXPECT_EQ(f.settings().GetInt("Coins"), 14);
    EXPECT_EQ(f.settings().GetInt("SecondaryCoins"), 2);
    EXPECT_EQ(f.settings().GetInt("HighScore"), 60);
    EXPECT_EQ(f.settings().GetInt("PlayCount"), 1);

    f.dm->AddToCoins(1, true);
    f.dm->score = 30.0f;  // 45: the high score stays
    f.dm->GameOver();
    f.dm->ResetValues();
    EXPECT_EQ(f.settings().GetInt("Coins"), 15);
    EXPECT_EQ(f.settings().GetInt("HighScore"), 60);
    EXPECT_EQ(f.settings().GetInt("PlayCount"), 1);
    EXPECT_EQ(f.dm->levelCoins, 0);

    // A run left at the revive screen and restarted: recorded at the reset.
    f.gm->OnStartGame.Raise();
    f.dm->AddToCoins(3, true);
    f.dm->ResetValues();
    EXPECT_EQ(f.settings().GetInt("Coins"), 18);
    EXPECT_EQ(f.settings().GetInt("PlayCount"), 2);
    f.dm->ResetValues();  // nothing started since
    EXPECT_EQ(f.settings().GetInt("PlayCount"), 2);
}

// Run coins banked at a game over and then spent on a revive are taken from
// the balance, so no coin is counted twice.
TEST(DataManager, ReviveAfterBankingChargesTheBalance) {
    DataFixture f(true);
    f.Load();
    f.gm->OnStartGame.Raise();
    f.dm->AddToCoins(6, false);
    f.dm->GameOver();
    ASSERT_EQ(f.dm->totalSecondaryCoins, 6);
    f.dm->Revive();
    EXPECT_EQ(f.dm->levelSecondaryCoins, 1);
    EXPECT_EQ(f.dm->totalSecondaryCoins, 1);  // 6 owned, 5 paid
    f.dm->GameOver();
    EXPECT_EQ(f.settings().GetInt("SecondaryCoins"), 1);
}

TEST(DataManager, ResetValuesClearsTheRunAndItsDisplays) {
    DataFixture f;
    f.settings().SetInt("Coins", 9);
    f.Load();
    f.dm->score = 12.0f;
    f.dm->levelCoins = 3;
    f.dm->levelSecondaryCoins = 2;
    f.dm->collisions = 4;
    f.dm->hasBeenRevived = true;
    f.calls.Take();
    f.dm->ResetValues();
    EXPECT_EQ(f.dm->GetScore(), 0);
    EXPECT_EQ(f.dm->GetLevelCoins(true) + f.dm->GetLevelCoins(false) + f.dm->GetCollisionCount(), 0);
    EXPECT_FALSE(f.dm->hasBeenRevived);
    EXPECT_EQ(f.dm->GetTotalCoins(true), 9);
    EXPECT_EQ(f.calls.Take(), (std::vector<std::string>{"GUIManager.SetInGameScore(0)",
                                                        "GUIManager.SetInGameCoinCount(0,true)",
                                                        "GUIManager.SetInGameCoinCount(0,false)"}));
}

}  // namespace
}  // namespace Corvane::Game::test
