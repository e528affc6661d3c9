#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/ProjectLoader.h"

namespace zd::test::data {
namespace {

using CallLog = std::vector<std::string>;

// The engine's frame-order test on a scene loaded from a file: the scene and
// its two templates come from assets/tests; clones made from file templates
// get OnCreate and OnEnable at once, Start the next frame.
TEST(FileLifecycle, FrameOrderAcrossFramesOnAFileLoadedScene) {
    CallLog log;
    FileRecorder::sink = &log;
    auto engine = MakeDataEngine(0.02);  // one fixed step per frame
    Engine& e = *engine;
    ASSERT_TRUE(LoadProject(e, TestAssets() / "project.json"));
    ASSERT_TRUE(e.LoadSceneNow("Lifecycle")) << LogOf(e).Last()->text;

    struct Frame {
        float timeScale;
        CallLog expected;
    };
    const std::vector<Frame> frames = {
        {1.0f, {"A:Start", "A:OnPhysicsStep", "A:Update", "A:AfterUpdate", "A:OnImmediateGui"}},
        {1.0f,
         {"A:OnPhysicsStep", "A:Update", "T:OnCreate", "T:OnEnable", "T:made", "T:OnDisable", "S:OnCreate",
          "S:OnEnable", "A:AfterUpdate", "A:OnImmediateGui", "T:OnDestroy"}},
        {0.0f,
         {"S:Start", "A:Update", "S:Update", "A:AfterUpdate", "S:AfterUpdate", "A:OnImmediateGui",
          "S:OnImmediateGui"}},
        {1.0f,
         {"A:OnPhysicsStep", "S:OnPhysicsStep", "A:Update", "S:Update", "A:AfterUpdate", "S:AfterUpdate",
          "A:OnImmediateGui", "S:OnImmediateGui"}},
    };
    // The label is a setting: "A:OnCreate" (not "?:OnCreate") shows settings are in place before OnCreate.
    EXPECT_EQ(log, (CallLog{"A:OnCreate", "A:OnEnable"}));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        log.clear();
        e.SetTimeScale(frames[i].timeScale);
        e.Tick();
        EXPECT_EQ(log, frames[i].expected) << "frame " << i + 1;
    }
    EXPECT_EQ(e.time().fixedStepCount, 3);
    EXPECT_EQ(e.activeScene().roots.size(), 2u);  // A and the clone that stays
    FileRecorder::sink = nullptr;
}

}  // namespace
}  // namespace zd::test::data
