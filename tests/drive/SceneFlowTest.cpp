/*
 * Runs an engine with two scenes built in code, RaceCarmenu and RaceCar2, and checks the loading
 * between them, the stored music volume, the messenger component and the timed cover. SetUp
 * registers both scenes, loads the menu at once and ticks one frame, so a test body starts with
 * the "Label" and "Loader" nodes live. The scene builders count their own calls, which lets a test
 * tell a single load from a repeated one. Volume passes from one scene to the next through the
 * engine's settings.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "drive/SceneLoader.h"
#include "drive/loadscreen.h"
#include "drive/messenger.h"
#include "drive/musicload.h"
#include "drive/musicop.h"
#include "platform/core/Engine.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/ui/Slider.h"
#include "platform/services/Log.h"

namespace {

class Inbox : public zd::Behaviour {
    ZD_COMPONENT(Inbox)
  public:
    int received = 0;
    // The binding by name is what lets a message sent as the string "Ping" reach the method; a
    // name that isn't bound here has no receiver.
    static void Describe(zd::TypeBuilder<Inbox>& t) { t.Method("Ping", &Inbox::Ping); }
    void Ping() { ++received; }
};
ZD_DEFINE_COMPONENT(Inbox)

struct SceneFlow : ::testing::Test {
    // Must stay above engine: members initialise in declaration order, and engine's initialiser
    // fills this pointer through Log(log). Placed below, its own nullptr would overwrite the
    // result.
    zd::CapturedLog* log = nullptr;
    zd::Engine engine{zd::test::EngineBuilder().Log(log).Options()};
    int menuLoads = 0;
    int raceLoads = 0;
    void SetUp() override {
        engine.RegisterScene("RaceCarmenu", [this](zd::Engine& e) {
            ++menuLoads;
            auto* text = e.CreateNode("Label")->AddComponent<zd::Text>();
            auto* loader = e.CreateNode("Loader")->AddComponent<SceneLoader>();
            loader->scene = 1;
            loader->loadingText = text;
            return true;
        });
        engine.RegisterScene("RaceCar2", [this](zd::Engine& e) {
            ++raceLoads;
            zd::Node* music = e.CreateNode("Music");
            music->AddComponent<zd::AudioSource>();
            music->AddComponent<musicload>();
            return true;
        });
        ASSERT_TRUE(engine.LoadSceneNow("RaceCarmenu"));
        engine.Tick();
    }
};

TEST_F(SceneFlow, LoadTwiceStartsOneAsynchronousLoadWhileTheLabelPulses) {
    auto* loader = engine.Find("Loader")->GetComponent<SceneLoader>();
    auto* label = engine.Find("Label")->GetComponent<zd::Text>();
    loader->LOAD();
    // Works as a marker: if the second LOAD wrote its text again, "changed" would be lost.
    label->text = "changed";
    loader->LOAD();
    EXPECT_EQ(label->text, "changed");  // the second call wrote nothing
    float lastAlpha = label->color.a;
    bool pulsed = false;
    for (int i = 0; i < 10 && engine.activeScene().name == "RaceCarmenu"; ++i) {
        engine.Tick();
        // Tick may have switched scenes, and the label belongs to the menu. The name is tested
        // first so that the label isn't read after its scene has gone.
        if (engine.activeScene().name == "RaceCarmenu" && label->color.a != lastAlpha) pulsed = true;
        if (engine.activeScene().name == "RaceCarmenu") lastAlpha = label->color.a;
    }
    EXPECT_TRUE(pulsed);
    EXPECT_EQ(engine.activeScene().name, "RaceCar2");
    // Gives a second load, had one been queued, time to run and raise raceLoads to 2.
    engine.RunFrames(10);
    EXPECT_EQ(raceLoads, 1);
}

TEST_F(SceneFlow, MusicVolumeDefaultsTo0point7AndAStoredZeroSilencesTheNextScene) {
    zd::Node* sliderNode = engine.CreateNode("Volume");
    auto* slider = sliderNode->AddComponent<zd::Slider>();
    auto* op = sliderNode->AddComponent<musicop>();
    // No tick runs between adding musicop and this check, so the value must be in place as soon as
    // the component is added.
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    engine.LoadScene("RaceCar2");
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.Find("Music")->GetComponent<zd::AudioSource>()->volume, 0.7f);

    engine.LoadSceneNow("RaceCarmenu");
    // The node and its components are made again because the earlier ones belonged to the menu
    // scene that was left.
    sliderNode = engine.CreateNode("Volume");
    slider = sliderNode->AddComponent<zd::Slider>();
    op = sliderNode->AddComponent<musicop>();
    slider->SetValue(0.0f);
    op->Musicsave();
    // The fallback is 0.7, so reading 0 shows that the zero was really stored and isn't taken for
    // a missing value.
    EXPECT_EQ(engine.settings().GetFloat("Musicsave", 0.7f), 0.0f);
    engine.LoadScene("RaceCar2");
    engine.Tick();
    EXPECT_EQ(engine.Find("Music")->GetComponent<zd::AudioSource>()->volume, 0.0f);
}

TEST_F(SceneFlow, MessengerSendsHidesOrOpensItsLink) {
    zd::Node* target = engine.CreateNode("Target");
    auto* inbox = target->AddComponent<Inbox>();
    struct Row {
        messenger::Action type;
        bool withTarget;
        std::string message;
        bool staysVisible;
    };
    const Row rows[] = {
        {messenger::Action::SendMessage, true, "Ping", true},
        {messenger::Action::Disable, true, "Ping", false},
        {messenger::Action::Disable, false, "https://example.org/zendrift", true},
    };
    for (const Row& row : rows) {
        auto* m = engine.CreateNode("Touchable")->AddComponent<messenger>();
        m->myType = row.type;
        if (row.withTarget) m->target = target;
        m->Message = row.message;
        const int before = inbox->received;
        m->OnPointerRelease();
        EXPECT_EQ(m->node().activeSelf(), row.staysVisible);
        // Both rows with a target add one ping, the Disable row too; the row without a target
        // leaves the count alone.
        EXPECT_EQ(inbox->received, before + (row.withTarget ? 1 : 0));
    }
    // Checked once after the loop, so it also shows that the rows with a target opened no link.
    EXPECT_EQ(engine.urlOpener().Opened(), (std::vector<std::string>{"https://example.org/zendrift"}));

    // A target without that receiver gives the engine's error and still hides in Disable mode.
    auto* m = engine.CreateNode("Touchable")->AddComponent<messenger>();
    m->myType = messenger::Action::Disable;
    m->target = target;
    m->Message = "Nothing";
    m->OnPointerRelease();
    EXPECT_EQ(log->Count("SendMessage Nothing has no receiver!"), 1u);
    EXPECT_FALSE(m->node().activeSelf());
}

TEST_F(SceneFlow, LoadscreenGoesTwoSecondsAfterTheSceneStartsAndStandsStillWhenFrozen) {
    // A Ref turns false once its node is destroyed, where a raw pointer would dangle.
    zd::Ref<zd::Node> cover = engine.CreateNode("Cover");
    cover->AddComponent<loadscreen>();
    engine.RunFrames(60);
    engine.SetTimeScale(0.0f);
    engine.RunFrames(120);
    EXPECT_TRUE(cover);
    engine.SetTimeScale(1.0f);
    engine.RunFrames(55);  // 1.9 s of game time since the start
    EXPECT_TRUE(cover);
    // Unfrozen frames now total 60 + 55 + 10 = 125, about 2.08 s at 60 per second. The 120 frozen
    // ones would have passed two seconds long before.
    engine.RunFrames(10);
    EXPECT_FALSE(cover);
}

}  // namespace
