#pragma once
// A runner scene built in code for the GUI manager's tests: the run
// controller, the player data with small tables, the mission and power-up
// managers as they are, and a GUI manager with one node per panel, a text
// per text setting, the in-game icon and time-left images, the banner with
// its clip (ending in the AnimationEvent call) and the store's preview
// stage. Three characters (each with a controller, clip animation, player
// animation and rigid body) and four power-up previews are templates.

#include <memory>
#include <string>

#include "TestEngine.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/MissionManager.h"
#include "game/PowerUpManager.h"
#include "game/StaticData.h"
#include "gui/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd {
class Image;
class Text;
}  // namespace zd

namespace Corvane::Game::test {

struct ScreensOptions {
    bool useUITexts = true;
    int coins = 0;  // stored primary balance at the start
    int reviveCost = 2;
    int secondaryCoins = 0;  // stored secondary balance at the start
};

class ScreensScene {
  public:
    static constexpr int kUILayer = 5;

    explicit ScreensScene(ScreensOptions options = {});

    // Loads the scene and runs the first frame (every Start).
    void Load();
    // The node of a panel or control by name ("MainMenu", "Store", "Buy", ...).
    zd::Node& Panel(const std::string& name) const;
    // The text of that name (e.g. "StoreCoins").
    zd::Text& TextOf(const std::string& name) const;
    // The names of the panels that are active, in the GUI's child order.
    std::string ActivePanels() const;

    ScreensOptions options;
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;
    GameManager* gm = nullptr;
    DataManager* dm = nullptr;
    StaticData* sd = nullptr;
    MissionManager* missions = nullptr;
    PowerUpManager* powerUps = nullptr;
    GUIManager* gui = nullptr;
    zd::Node* guiNode = nullptr;
    zd::Image* icon = nullptr;
    zd::Image* timeLeft = nullptr;
};

}  // namespace Corvane::Game::test
