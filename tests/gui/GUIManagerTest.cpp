#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "gui/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace Corvane::Game::test {
namespace {

// Clicks at 0.05, 0.15, 0.30, 0.55 and 0.70 s with the default delay of
// 0.2 s: a refused click restarts the delay too, so taps keep being refused
// until a pause longer than the delay.
TEST(GUIManagerClicks, SharedDelayCountsRefusedClicks) {
    auto engine = zd::test::EngineBuilder().FrameTime(0.05).Make();
    auto* gui = engine->CreateNode("GUI")->AddComponent<GUIManager>();
    engine->Tick();  // Start: the first click is always accepted
    struct Step {
        int framesBefore;  // frames of 0.05 s since the previous click
        bool accepted;
    };
    const Step steps[] = {{0, true}, {2, false}, {3, false}, {5, true}, {3, false}};
    for (const Step& s : steps) {
        engine->RunFrames(s.framesBefore);
        EXPECT_EQ(gui->CanClick(), s.accepted) << "at " << engine->time().time;
    }
}

// Frozen game time (a paused race, the results panel) still lets a later tap through.
TEST(GUIManagerClicks, DelayRunsInRealTimeWhileGameTimeIsFrozen) {
    auto engine = zd::test::EngineBuilder().FrameTime(0.05).Make();
    auto* gui = engine->CreateNode("GUI")->AddComponent<GUIManager>();
    engine->Tick();
    engine->SetTimeScale(0.0f);
    EXPECT_TRUE(gui->CanClick());
    engine->RunFrames(2);
    EXPECT_FALSE(gui->CanClick());
    engine->RunFrames(5);
    EXPECT_TRUE(gui->CanClick());
}

TEST(GUIManagerMissionBanner, HiddenOneFrameLater) {
    auto engine = zd::test::EngineBuilder().Make();
    auto* gui = engine->CreateNode("GUI")->AddComponent<GUIManager>();
    zd::Node* panel = engine->CreateNode("Banner");
    gui->inGameMissionsPanel = panel;
    auto* runner = engine->CreateNode("Banner animation")->AddComponent<GUIManager>();
    runner->StartRoutine(gui->InGameMissionPanelHidden());
    EXPECT_TRUE(panel->activeSelf());
    engine->Tick();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace Corvane::Game::test
