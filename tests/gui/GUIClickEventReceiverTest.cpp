#include <gtest/gtest.h>

#include "gui/GUIClickEventReceiver.h"
#include "gui/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/audio/AudioListener.h"

namespace Corvane::Game {
namespace {

// Answers the scene loader's named message, as the drive mode's loader does.
class LoadReceiver : public zd::Behaviour {
    ZD_COMPONENT(LoadReceiver)
  public:
    int loads = 0;
    // Registers the method under its text name, which is how a sender that does not know this
    // class can reach it.
    static void Describe(zd::TypeBuilder<LoadReceiver>& t) { t.Method("LOAD", &LoadReceiver::LOAD); }
    void LOAD() { ++loads; }
};
ZD_DEFINE_COMPONENT(LoadReceiver)

struct ClickReceiver : ::testing::Test {
    zd::Engine engine;
    std::vector<std::string> loads;
    zd::Rigidbody* body = nullptr;
    GUIManager* gui = nullptr;

    void SetUp() override {
        for (const char* name : {"RaceCarmenu", "RaceCar2", "RaceCar3", "RaceCar4", "RaceCar5", "RaceCar6"}) {
            // The lambda copies the pointer, not the text. That works after the loop has ended
            // because the names are string literals, which live as long as the program.
            engine.RegisterScene(name, [this, name](zd::Engine&) {
                loads.push_back(name);
                return true;
            });
        }
        zd::Node* car = engine.CreateNode("Car");
        car->tag = "kocsi";
        body = car->AddComponent<zd::Rigidbody>();
        gui = engine.CreateNode("GUI")->AddComponent<GUIManager>();
        engine.Tick();
    }
    GUIClickEventReceiver* Button(ClickType type) {
        auto* r = engine.CreateNode("Button")->AddComponent<GUIClickEventReceiver>();
        r->clickType = type;
        return r;
    }
    // Clicks far enough apart for the shared delay.
    void Click(GUIClickEventReceiver* r) {
        // 15 frames are 0.25 s. The wait also has to work while the time scale is 0, as the second
        // resume shows, so the delay cannot be counted in scaled game time.
        engine.RunFrames(15);
        r->OnClick();
    }
};

TEST_F(ClickReceiver, SceneLoadActionsLoadByNameAndResetTheHeadStart) {
    // The scene number runs one ahead of the button's: Restart loads RaceCar2 and Restart5 loads
    // RaceCar6. Both menu types lead to the same scene.
    const std::pair<ClickType, const char*> rows[] = {
        {ClickType::Restart, "RaceCar2"},
        {ClickType::Restart2, "RaceCar3"},
        {ClickType::Restart3, "RaceCar4"},
        {ClickType::Restart4, "RaceCar5"},
        {ClickType::Restart5, "RaceCar6"},
        {ClickType::MainMenu, "RaceCarmenu"},
        {ClickType::MainMenuRestart, "RaceCarmenu"},
    };
    for (const auto& [type, scene] : rows) {
        // Set again for each row, because the previous click has already put it back to 0.
        engine.settings().SetInt("multi", 1);
        const std::size_t before = loads.size();
        Click(Button(type));
        EXPECT_EQ(engine.settings().GetInt("multi"), 0) << scene;  // stored right after the request
        EXPECT_EQ(loads.size(), before);                           // the load happens at the frame boundary
        engine.Tick();
        ASSERT_EQ(loads.size(), before + 1);
        EXPECT_EQ(loads.back(), scene);
    }
}

TEST_F(ClickReceiver, AClickInsideTheDelayIsRefusedAndMovesTheDelayOn) {
    zd::Node* credits = engine.CreateNode("Credits");
    // Going by the effect checked here, the Mute type shows the credits and creditski hides them.
    // Two different buttons are used to show that the delay is shared between them.
    auto* show = Button(ClickType::Mute);
    show->credits = credits;
    auto* hide = Button(ClickType::creditski);
    hide->credits = credits;
    credits->SetActive(false);
    Click(show);
    EXPECT_TRUE(credits->activeSelf());
    engine.RunFrames(6);  // 0.1 s later: refused
    hide->OnClick();
    EXPECT_TRUE(credits->activeSelf());
    // By now 6 + 9 = 15 frames have passed since the accepted click, which would be enough. The
    // click is still refused because the refused one at frame 6 started the delay anew.
    engine.RunFrames(9);  // 0.15 s after the refused click: still refused
    hide->OnClick();
    EXPECT_TRUE(credits->activeSelf());
    Click(hide);
    EXPECT_FALSE(credits->activeSelf());
}

TEST_F(ClickReceiver, ResumeInsideAQuarterSecondOfPauseNeedsASecondResume) {
    zd::Node* overlay = engine.CreateNode("PauseOverlay");
    overlay->SetActive(false);
    auto* pauseButton = Button(ClickType::Pause);
    pauseButton->pause = overlay;
    auto* resumeButton = Button(ClickType::Resume);
    resumeButton->pause = overlay;

    Click(pauseButton);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1.0f);  // the freeze follows later
    engine.RunFrames(13);                      // 0.217 s: past the click delay, before the freeze
    // Resuming hides the overlay but does not cancel the pause routine already under way. The
    // freeze is due at 0.25 s, or frame 15: it has not happened at frame 13 and has at frame 16,
    // leaving a frozen game with no overlay.
    resumeButton->OnClick();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(body->constraints, zd::FreezeFlags::None);
    engine.RunFrames(3);  // the routine still freezes
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(zd::AudioListener::volume(engine), 0.0f);
    EXPECT_EQ(body->constraints, zd::FreezeFlags::FreezePositionY);

    // The routine has finished by now, so this resume has something to undo: time scale, volume
    // and the car's constraints all return.
    Click(resumeButton);  // the second resume, with game time frozen
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(zd::AudioListener::volume(engine), 1.0f);
    EXPECT_EQ(body->constraints, zd::FreezeFlags::None);
}

TEST_F(ClickReceiver, FacebookErasesEveryStoredKeyWhileTheSceneKeepsItsValues) {
    for (const char* key : {"coin", "blokk1", "blokkf1", "blokklama", "blokknascar", "Best Score", "multi",
                            "adc", "Coins", "SecondaryCoins", "HighScore", "PlayCount", "Mission0"})
        engine.settings().SetInt(key, 7);
    // Stored as a float, so the check below also covers an entry that is not an integer.
    engine.settings().SetFloat("Musicsave", 0.3f);
    auto* r = Button(ClickType::Facebook);
    Click(r);
    for (const char* key : {"coin", "blokk1", "Best Score", "multi", "adc", "Coins", "Musicsave", "Mission0"})
        EXPECT_FALSE(engine.settings().HasKey(key)) << key;
    EXPECT_TRUE(engine.Find("Car"));  // nothing reloads
}

TEST_F(ClickReceiver, PanelsLoaderAndStorePage) {
    zd::Node* menuk = engine.CreateNode("menuk");
    zd::Node* start1 = engine.CreateNode("Start1");
    zd::Node* start2 = engine.CreateNode("Start2");
    start1->SetActive(false);
    start2->SetActive(false);
    auto* start = Button(ClickType::StartGame);
    start->menuk = menuk;
    start->Start1 = start1;
    Click(start);
    EXPECT_FALSE(menuk->activeSelf());
    EXPECT_TRUE(start1->activeSelf());

    // The two loader buttons hand the load to the scene loader on their node.
    auto* pick = Button(ClickType::kocsi1);
    pick->Start2 = start2;
    auto* loader = pick->node().AddComponent<LoadReceiver>();
    Click(pick);
    EXPECT_TRUE(start2->activeSelf());
    EXPECT_EQ(loader->loads, 1);
    // This button has no Start2 panel set, and the load must still reach its loader. The first
    // loader's count stays at 1, because the message goes only to the clicked button's node.
    auto* again = Button(ClickType::kocsi2);
    auto* other = again->node().AddComponent<LoadReceiver>();
    Click(again);
    EXPECT_EQ(other->loads, 1);
    EXPECT_EQ(loader->loads, 1);
    // Without a loader on the node the button does nothing.
    Click(Button(ClickType::kocsi2));
    EXPECT_EQ(other->loads + loader->loads, 2);
    // The loader buttons requested none of the registered scenes from the engine; loading was left
    // to the component on the node.
    EXPECT_TRUE(loads.empty());

    auto* store = Button(ClickType::pro);
    store->storePageUrl = "https://example.org/store/zendrift";
    Click(store);
    EXPECT_EQ(engine.urlOpener().Opened().back(), "https://example.org/store/zendrift");
}

}  // namespace
}  // namespace Corvane::Game
