/*
 * Builds a small game scene in code and gives the GUI tests named access to its screens. The
 * constructor prepares the engine, the stored balances and the item templates, and registers a
 * builder under the name "Screens"; Load runs that builder, which fills the public pointers, and
 * then ticks once. Two tables tie node names to settings of the GUI manager, and ActivePanels
 * reads the same panel table that the builder creates the nodes from. A test that needs other
 * stored settings writes them between construction and Load.
 */
#include "ScreensFixture.h"

#include <cassert>

#include "gui/AnimationEvent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/animation/Animation.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/ui/Image.h"
#include "platform/presentation/ui/Text.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"

namespace Corvane::Game::test {

namespace {

// The panels, in the GUI node's child order, with the GUI manager's setting of each.
struct PanelSetting {
    const char* name;
    // A pointer to member, so that one loop can fill a different setting for each row through
    // gui->*field.
    zd::Ref<zd::Node> GUIManager::*field;
};
const PanelSetting kPanels[] = {
    {"Logo", &GUIManager::logoPanel},
    {"MainMenu", &GUIManager::mainMenuPanel},
    {"InGameLeft", &GUIManager::inGameLeftPanel},
    {"InGameTop", &GUIManager::inGameTopPanel},
    {"InGameRight", &GUIManager::inGameRightPanel},
    {"EndGame", &GUIManager::endGamePanel},
    {"Store", &GUIManager::storePanel},
    {"Stats", &GUIManager::statsPanel},
    {"Pause", &GUIManager::pausePanel},
    {"Missions", &GUIManager::missionsPanel},
    {"Revive", &GUIManager::revivePanel},
    {"Tutorial", &GUIManager::tutorialPanel},
    {"Banner", &GUIManager::inGameMissionsPanel},
};

struct TextSetting {
    const char* name;
    // Must be the name of a kPanels row: the builder creates the panels first, then looks this one
    // up as the text's parent and asserts that it was found.
    const char* panel;
    zd::Ref<zd::Text> GUIManager::*field;
};
const TextSetting kTexts[] = {
    {"InGameScore", "InGameTop", &GUIManager::inGameScoreText},
    {"InGameCoins", "InGameTop", &GUIManager::inGameCoinsText},
    {"InGameSecondaryCoins", "InGameTop", &GUIManager::inGameSecondaryCoinsText},
    {"PauseScore", "Pause", &GUIManager::pauseScoreText},
    {"PauseCoins", "Pause", &GUIManager::pauseCoinsText},
    {"PauseSecondaryCoins", "Pause", &GUIManager::pauseSecondaryCoinsText},
    {"ReviveDescription", "Revive", &GUIManager::reviveDescriptionText},
    {"EndGameCoins", "EndGame", &GUIManager::endGameCoinsText},
    {"EndGameScore", "EndGame", &GUIManager::endGameScoreText},
    {"EndGameMultiplier", "EndGame", &GUIManager::endGameMultiplierText},
    {"StoreSelection", "Store", &GUIManager::storePowerUpSelectionButtonText},
    {"StoreTitle", "Store", &GUIManager::storeTitleText},
    {"StoreDescription", "Store", &GUIManager::storeDescriptionText},
    {"StoreCoins", "Store", &GUIManager::storeCoinsText},
    {"StatsHighScore", "Stats", &GUIManager::statsHighScoreText},
    {"StatsPlayCount", "Stats", &GUIManager::statsPlayCountText},
    {"StatsCoins", "Stats", &GUIManager::statsCoinsText},
    {"TutorialLabel", "Tutorial", &GUIManager::tutorialLabelText},
    {"MissionsMultiplier", "Missions", &GUIManager::missionsScoreMultiplierText},
    {"Mission1", "Missions", &GUIManager::missionsActiveMission1Text},
    {"Mission2", "Missions", &GUIManager::missionsActiveMission2Text},
    {"Mission3", "Missions", &GUIManager::missionsActiveMission3Text},
    {"BannerText", "Banner", &GUIManager::inGameMissionsMissionCompleteText},
};

// A character: its controller and animations on the root, a body and a
// coin-magnet volume below it.
zd::Template* Character(zd::Engine& e, const std::string& name) {
    zd::Template* t = e.CreateTemplate(name);
    zd::Node& root = t->root();
    root.AddComponent<Player::PlayerController>();
    auto* clips = root.AddComponent<zd::Animation>();
    // With automatic play off, a test that finds "Idle" playing in a preview knows that code asked
    // for it.
    clips->playAutomatically = false;
    for (const char* c : {"Idle", "Run", "RunJump"}) clips->AddClip({c, 1.0f});
    root.AddComponent<Player::PlayerAnimation>();
    root.AddComponent<zd::Rigidbody>();
    zd::Node* body = e.CreateNode("Body", &root);
    body->AddComponent<zd::MeshRenderer>();
    zd::Node* magnet = e.CreateNode("CoinMagnet", &root);
    magnet->AddComponent<zd::Animation>();  // a behaviour below the root: switched off in a preview
    return t;
}

// A power-up's preview: a spinning mesh.
zd::Template* PowerUpPreview(zd::Engine& e, const std::string& name) {
    zd::Template* t = e.CreateTemplate(name);
    auto* spin = t->root().AddComponent<zd::Animation>();
    spin->AddClip({"Spin", 2.0f, zd::WrapMode::Loop});
    spin->clip = "Spin";
    // Off although the clip is set, so "Spin" found playing in the store's preview was started by
    // code and not by the component itself.
    spin->playAutomatically = false;
    e.CreateNode("Mesh", &t->root())->AddComponent<zd::MeshRenderer>();
    return t;
}

}  // namespace

ScreensScene::ScreensScene(ScreensOptions o) : options(o) {
    engine = zd::test::EngineBuilder().Log(log).Make();
    engine->Get<zd::PhysicsWorld>().SetLayerName(kUILayer, "UI");
    // Written before the scene is built, so the balances are already in the settings when the
    // builder adds the data manager.
    engine->settings().SetInt("Coins", options.coins);
    engine->settings().SetInt("SecondaryCoins", options.secondaryCoins);

    // The order is the character index: 0 is Runner, 1 is Sprinter and 2 is Dasher. The title,
    // description and cost tables in the builder must keep the same order.
    zd::Template* characters[3] = {Character(*engine, "Runner"), Character(*engine, "Sprinter"),
                                   Character(*engine, "Dasher")};
    zd::Template* previews[4] = {PowerUpPreview(*engine, "DoubleCoin"), PowerUpPreview(*engine, "CoinMagnet"),
                                 PowerUpPreview(*engine, "Invincibility"),
                                 PowerUpPreview(*engine, "SpeedIncrease")};

    // The arrays of template pointers are captured by copy because these locals are gone by the
    // time Load runs the builder. It also captures this, so the ScreensScene must stay at its
    // address until then; gm, dm, gui and the other scene pointers are null before Load.
    engine->RegisterScene("Screens", [this, characters, previews](zd::Engine& e) {
        zd::Node* managers = e.CreateNode("Managers");
        sd = managers->AddComponent<StaticData>();
        sd->reviveSecondaryCoinCost = options.reviveCost;
        sd->totalPowerUpLevels = 2;
        sd->powerUpTitle = {"Double Coins", "Coin Magnet", "Invincibility", "Speed"};
        sd->powerUpDescription = {"Coins count twice", "Coins fly to you", "Nothing stops you", "Run faster"};
        // Both tables are flat, one power-up after another. Three levels (0 to 2) give three
        // lengths each, and the two steps between them give two costs each, hence 12 and 8
        // entries. Double Coins costs 100 and then 200, and at level 2 its length is the third
        // entry, 20. A change to totalPowerUpLevels needs both tables resized.
        sd->powerUpLength = {10, 15, 20, 10, 15, 20, 10, 15, 20, 10, 15, 20};
        sd->powerUpCost = {100, 200, 110, 210, 120, 220, 130, 230};
        sd->characterCount = 3;
        sd->characterTitle = {"Runner", "Sprinter", "Dasher"};
        sd->characterDescription = {"The first", "Quick", "Quicker"};
        // Runner counts as owned from the start, while the other two give the store tests one
        // cheaper and one dearer purchase: 400 coins buy Sprinter and leave 100.
        sd->characterCost = {0, 300, 500};
        for (zd::Template* t : characters) sd->characterTemplate.push_back({t, ""});
        for (zd::Template* t : previews) sd->powerUpTemplate.push_back({t, ""});
        for (int m = 0; m < 12; ++m) {
            // The number in each text tells the missions apart, since they share one goal.
            sd->missionDescription.push_back("Mission " + std::to_string(m));
            sd->missionCompleteText.push_back("Completed " + std::to_string(m));
            sd->missionGoal.push_back(1000);
        }
        dm = managers->AddComponent<DataManager>();
        gm = managers->AddComponent<GameManager>();
        gm->allowRevives = true;
        missions = managers->AddComponent<MissionManager>();
        missions->scoreMultiplierIncrement = 0.5f;
        powerUps = managers->AddComponent<PowerUpManager>();

        guiNode = e.CreateNode("GUI");
        gui = guiNode->AddComponent<GUIManager>();
        gui->useUITexts = options.useUITexts;
        // Creating the nodes in table order is what makes the GUI's child order match the order
        // ActivePanels reports.
        for (const PanelSetting& p : kPanels) gui->*p.field = e.CreateNode(p.name, guiNode);
        for (const TextSetting& t : kTexts) {
            zd::Node* panel = guiNode->Find(t.panel);
            assert(panel);
            auto* text = e.CreateNode(t.name, panel)->AddComponent<zd::Text>();
            // A marker for "never written": the test without UI texts expects to find it still
            // there after the store has been used.
            text->text = "-";
            gui->*t.field = text;
        }
        zd::Node* store = guiNode->Find("Store");
        gui->storeBuyButton = e.CreateNode("Buy", store);
        gui->storeBackToMainMenuButton = e.CreateNode("StoreBack", store);
        gui->missionsBackToMainMenuButton = e.CreateNode("MissionsBack", guiNode->Find("Missions"));
        zd::Node* top = guiNode->Find("InGameTop");
        icon = e.CreateNode("PowerUpIcon", top)->AddComponent<zd::Image>();
        timeLeft = e.CreateNode("PowerUpTimeLeft", &icon->node())->AddComponent<zd::Image>();
        timeLeft->type = zd::ImageType::Filled;
        gui->inGameActivePowerUpImage = icon;
        gui->inGameActivePowerUpCutoffImage = timeLeft;
        // Same order as the power-up tables above: double coins, magnet, invincibility, speed.
        for (const char* s :
             {"icons/doublecoin.png", "icons/magnet.png", "icons/shield.png", "icons/speed.png"})
            gui->inGamePowerUpSprites.push_back({s});

        zd::Node* banner = guiNode->Find("Banner");
        auto* bannerClip = banner->AddComponent<zd::Animation>();
        zd::AnimationClip show("Show", 3.0f, zd::WrapMode::Once);
        // The event sits at 3.0 s, the very end of the 3 s clip, so the two times must change
        // together. The AnimationEvent component added to the same node below is there to receive
        // the call.
        show.events = {{3.0f, "AnimationComplete"}};
        bannerClip->AddClip(show);
        bannerClip->playAutomatically = false;
        banner->AddComponent<AnimationEvent>();
        gui->inGameMissionsPlayAnimation = bannerClip;
        gui->inGameMissionsPlayAnimationName = "Show";

        zd::Node* stage = e.CreateNode("Stage");
        zd::Node* characterSpot = e.CreateNode("CharacterSpot", stage);
        // Position, scale and rotation all differ from a new node's defaults, so a preview that
        // failed to copy one of them from the spot would show up in the comparison.
        characterSpot->SetLocalPosition({2.0f, 0.0f, 5.0f});
        characterSpot->SetLocalScale(glm::vec3(1.5f));
        characterSpot->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        zd::Node* powerUpSpot = e.CreateNode("PowerUpSpot", stage);
        // One unit higher than the character spot, which lets a test tell which of the two spots a
        // preview was placed at.
        powerUpSpot->SetLocalPosition({2.0f, 1.0f, 5.0f});
        gui->storeCharacterPreviewTransform = characterSpot;
        gui->storePowerUpPreviewTransform = powerUpSpot;
        return true;
    });
}

void ScreensScene::Load() {
    engine->LoadSceneNow("Screens");
    engine->Tick();
}

zd::Node& ScreensScene::Panel(const std::string& name) const {
    // Searches the whole subtree because controls lie deeper than the panels: "Buy" is under
    // "Store", and "PowerUpTimeLeft" is under the icon in "InGameTop". Names therefore have to be
    // unique across the GUI, not just within one panel.
    zd::Node* n = guiNode->FindInSubtree(name);
    assert(n);
    return *n;
}

zd::Text& ScreensScene::TextOf(const std::string& name) const {
    // Text nodes are found by the same search as panels; the assert catches a name that belongs to
    // a node without a text, such as "Buy".
    zd::Text* t = Panel(name).GetComponent<zd::Text>();
    assert(t);
    return *t;
}

// Joins the names with single spaces and returns an empty string when no panel is active. Only
// kPanels rows are considered, so controls such as "Buy" do not appear.
std::string ScreensScene::ActivePanels() const {
    std::string out;
    for (const PanelSetting& p : kPanels) {
        // Looks at the panel's own switch, not at whether its parents are active.
        if (!guiNode->Find(p.name)->activeSelf()) continue;
        if (!out.empty()) out += ' ';
        out += p.name;
    }
    return out;
}

}  // namespace Corvane::Game::test
