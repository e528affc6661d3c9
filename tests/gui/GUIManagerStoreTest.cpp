#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/shared/EnumNames.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/ui/Text.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"

namespace Corvane::Game::test {
namespace {

ScreensScene& OpenStore(ScreensScene& s) {
    s.Load();
    s.gui->ShowGUI(GUIState::Store);
    return s;
}

// Buying a character: the price is charged from the stored balance, the
// character is owned and selected, and the store shows it as purchased.
// Too few coins buy nothing; an owned character has no buy button.
TEST(GUIManagerStore, BuyingCharacters) {
    struct Case {
        const char* what;
        int coins;
        int steps;  // RotateStoreItem(true) from the selected character
        const char* before;
        bool buyShown;
        const char* after;
        int coinsAfter;
        bool owned;
        int selected;
    };
    const Case cases[] = {
        {"enough coins", 400, 1, "Cost: 300\n  (400 Coins Available)", true,
         "Purchased\n  (100 Coins Available)", 100, true, 1},
        {"exactly enough", 500, 2, "Cost: 500\n  (500 Coins Available)", true,
         "Purchased\n  (0 Coins Available)", 0, true, 2},
        {"one coin short", 299, 1, "Cost: 300\n  (299 Coins Available)", true,
         "Cost: 300\n  (299 Coins Available)", 299, false, 0},
        {"already owned", 50, 0, "Purchased\n  (50 Coins Available)", false,
         "Purchased\n  (50 Coins Available)", 50, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensOptions o;
        o.coins = c.coins;
        ScreensScene s(o);
        OpenStore(s);
        for (int i = 0; i < c.steps; ++i) s.gui->RotateStoreItem(true);
        EXPECT_EQ(s.TextOf("StoreCoins").text, c.before);
        EXPECT_EQ(s.Panel("Buy").activeSelf(), c.buyShown);
        EXPECT_EQ(s.TextOf("StoreSelection").text, "Power Ups");
        s.gui->PurchaseStoreItem();
        EXPECT_EQ(s.TextOf("StoreCoins").text, c.after);
        EXPECT_EQ(s.Panel("Buy").activeSelf(), !c.owned);
        EXPECT_EQ(s.dm->totalCoins, c.coinsAfter);
        EXPECT_EQ(s.engine->settings().GetInt("Coins"), c.coinsAfter);
        EXPECT_EQ(s.dm->GetCharacterCost(c.steps) == -1, c.owned);
        EXPECT_EQ(s.dm->GetSelectedCharacter(), c.selected);
    }
}

// Turning through the characters wraps both ways and selects each owned
// character reached; one not owned is shown but not selected.
TEST(GUIManagerStore, TurningThroughTheCharacters) {
    ScreensScene s;
    s.engine->settings().SetInt("CharacterPurchased2", 1);
    OpenStore(s);
    EXPECT_EQ(s.TextOf("StoreTitle").text, "Runner");
    s.gui->RotateStoreItem(false);
    EXPECT_EQ(s.gui->storeItemIndex, 2) << "back from the first is the last";
    EXPECT_EQ(s.TextOf("StoreTitle").text, "Dasher");
    EXPECT_EQ(s.TextOf("StoreDescription").text, "Quicker");
    EXPECT_EQ(s.dm->GetSelectedCharacter(), 2);
    s.gui->RotateStoreItem(false);
    EXPECT_EQ(s.gui->storeItemIndex, 1);
    EXPECT_EQ(s.dm->GetSelectedCharacter(), 2) << "Sprinter is not owned";
    s.gui->RotateStoreItem(true);
    s.gui->RotateStoreItem(true);
    EXPECT_EQ(s.gui->storeItemIndex, 0);
    EXPECT_EQ(s.dm->GetSelectedCharacter(), 0);

    // Opening the store again starts at the selected character.
    s.gui->RotateStoreItem(false);
    s.gui->ShowGUI(GUIState::MainMenu);
    s.gui->ShowGUI(GUIState::Store);
    EXPECT_EQ(s.gui->storeItemIndex, 2);
}

// Upgrades go up a level per purchase at each level's price, until the top
// level, which has no price (-1): no buy button, and buying does nothing.
TEST(GUIManagerStore, UpgradingAPowerUpToTheTopLevel) {
    ScreensOptions o;
    o.coins = 1000;
    ScreensScene s(o);
    OpenStore(s);
    s.gui->TogglePowerUpVisiblity();
    EXPECT_EQ(s.TextOf("StoreSelection").text, "Characters");
    s.gui->RotateStoreItem(false);
    EXPECT_EQ(s.gui->storeItemIndex, 3) << "back from the first power-up is the last";
    EXPECT_EQ(s.TextOf("StoreTitle").text, "Speed");
    s.gui->RotateStoreItem(true);
    EXPECT_EQ(s.TextOf("StoreTitle").text, "Double Coins");
    EXPECT_EQ(s.TextOf("StoreDescription").text, "Coins count twice");
    struct Step {
        const char* line;
        bool buyShown;
        int level;
    };
    const Step steps[] = {{"Cost: 100\n  (1000 Coins Available)", true, 0},
                          {"Cost: 200\n  (900 Coins Available)", true, 1},
                          {"Purchased\n  (700 Coins Available)", false, 2},
                          {"Purchased\n  (700 Coins Available)", false, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        EXPECT_EQ(s.TextOf("StoreCoins").text, step.line);
        EXPECT_EQ(s.Panel("Buy").activeSelf(), step.buyShown);
        EXPECT_EQ(s.dm->GetPowerUpLevel(PowerUpTypes::DoubleCoin), step.level);
        s.gui->PurchaseStoreItem();
    }
    EXPECT_EQ(s.engine->settings().GetInt("PowerUp0"), 2);
    EXPECT_EQ(s.engine->settings().GetInt("Coins"), 700);
    EXPECT_FLOAT_EQ(s.dm->GetPowerUpLength(PowerUpTypes::DoubleCoin), 20.0f);
}

// The store's back button: shown when the store opens from the main menu,
// hidden from the end of a run, left as it was from anywhere else.
TEST(GUIManagerStore, BackButtonFollowsWhereTheStoreOpenedFrom) {
    ScreensScene s;
    OpenStore(s);
    zd::Node& back = s.Panel("StoreBack");
    EXPECT_TRUE(back.activeSelf());
    const std::pair<GUIState, bool> from[] = {{GUIState::EndGame, false},
                                              {GUIState::Pause, false},
                                              {GUIState::MainMenu, true},
                                              {GUIState::Stats, true}};
    for (const auto& [state, shown] : from) {
        s.gui->ShowGUI(state);
        s.gui->ShowGUI(GUIState::Store);
        EXPECT_EQ(back.activeSelf(), shown) << NameOf(state);
    }
}

// The preview: one copy of the item on offer at the stage's spot, on the UI
// layer, standing still (its behaviours off, its body kinematic, the
// character idle) without taking the running character's controller slot;
// the next item replaces it and leaving the store removes it.
TEST(GUIManagerStore, PreviewOfTheItemOnOffer) {
    ScreensScene s;
    s.Load();
    Player::PlayerController* running = Player::PlayerController::instance.get();
    s.gui->ShowGUI(GUIState::Store);
    zd::Node* preview = s.gui->storeItemPreview.get();
    ASSERT_TRUE(preview);
    EXPECT_EQ(Player::PlayerController::instance.get(), running);
    EXPECT_EQ(preview->parent(), s.gui->storeCharacterPreviewTransform->parent());
    EXPECT_EQ(preview->localPosition(), glm::vec3(2.0f, 0.0f, 5.0f));
    EXPECT_EQ(preview->localScale(), glm::vec3(1.5f));
    EXPECT_EQ(preview->localRotation(), s.gui->storeCharacterPreviewTransform->localRotation());
    for (const zd::Node* n : {preview, preview->Find("Body"), preview->Find("CoinMagnet")})
        EXPECT_EQ(n->layer, ScreensScene::kUILayer) << n->name;
    EXPECT_TRUE(preview->GetComponent<zd::Rigidbody>()->isKinematic);
    EXPECT_FALSE(preview->GetComponent<Player::PlayerController>()->enabled());
    EXPECT_FALSE(preview->GetComponent<Player::PlayerAnimation>()->enabled());
    EXPECT_FALSE(preview->Find("CoinMagnet")->GetComponent<zd::Animation>()->enabled());
    auto* clips = preview->GetComponent<zd::Animation>();
    EXPECT_TRUE(clips->enabled());
    s.engine->Tick();
    EXPECT_TRUE(clips->IsPlaying("Idle"));

    const zd::Ref<zd::Node> previous = preview;
    s.gui->RotateStoreItem(true);
    s.engine->Tick();
    EXPECT_FALSE(previous) << "the previous preview is taken away";
    std::vector<Player::PlayerController*> controllers;
    s.engine->FindComponents(controllers, true);
    EXPECT_EQ(controllers.size(), 2u) << "the running character and one preview";

    s.gui->TogglePowerUpVisiblity();
    zd::Node* powerUp = s.gui->storeItemPreview.get();
    ASSERT_TRUE(powerUp);
    EXPECT_EQ(powerUp->localPosition(), glm::vec3(2.0f, 1.0f, 5.0f));
    EXPECT_TRUE(powerUp->GetComponent<zd::Animation>()->IsPlaying("Spin"));
    EXPECT_EQ(powerUp->Find("Mesh")->layer, ScreensScene::kUILayer);

    s.gui->ShowGUI(GUIState::MainMenu);
    EXPECT_FALSE(s.gui->storeItemPreview);
}

// Without UI texts the store still shows the preview (in the world, on
// layer 0) and switches the buy button, but writes no text.
TEST(GUIManagerStore, WithoutUITexts) {
    ScreensOptions o;
    o.useUITexts = false;
    o.coins = 300;
    ScreensScene s(o);
    OpenStore(s);
    zd::Node* preview = s.gui->storeItemPreview.get();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->parent(), nullptr);
    EXPECT_EQ(preview->layer, 0);
    EXPECT_EQ(preview->Find("Body")->layer, 0);
    EXPECT_FALSE(s.Panel("Buy").activeSelf());
    s.gui->RotateStoreItem(true);
    EXPECT_TRUE(s.Panel("Buy").activeSelf());
    s.gui->PurchaseStoreItem();
    EXPECT_EQ(s.dm->totalCoins, 0);
    EXPECT_FALSE(s.Panel("Buy").activeSelf());
    for (const char* t : {"StoreCoins", "StoreTitle", "StoreSelection"})
        EXPECT_EQ(s.TextOf(t).text, "-") << t;
}

}  // namespace
}  // namespace Corvane::Game::test
