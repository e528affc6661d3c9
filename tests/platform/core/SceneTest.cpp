#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/Engine.h"

namespace zd {
namespace {

struct SceneTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        for (const char* name : {"Menu", "Race"}) {
            engine.RegisterScene(name, [name](Engine& e) {
                e.CreateNode(std::string(name) + "Root");
                return true;
            });
        }
        engine.RegisterScene("Broken", [](Engine& e) {
            e.CreateNode("HalfMade");
            return false;
        });
        ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    }
};

TEST_F(SceneTest, ALoadRequestedDuringAFrameHappensAtTheNextFrameBoundary) {
    engine.LoadScene("Race");
    EXPECT_EQ(engine.activeScene().name, "Menu");
    engine.Tick();
    EXPECT_EQ(engine.activeScene().name, "Race");
    EXPECT_EQ(engine.activeScene().buildIndex, 1);
    EXPECT_NE(engine.Find("RaceRoot"), nullptr);
    EXPECT_EQ(engine.Find("MenuRoot"), nullptr);
    engine.LoadScene(0);
    engine.Tick();
    EXPECT_EQ(engine.activeScene().name, "Menu");
}

TEST_F(SceneTest, PersistentNodesSurviveLoads) {
    Node* keep = engine.CreateNode("Keep");
    engine.KeepAcrossScenes(keep);
    engine.LoadScene("Race");
    engine.Tick();
    EXPECT_EQ(engine.Find("Keep"), keep);
    EXPECT_TRUE(keep->activeInHierarchy());
}

TEST_F(SceneTest, RefusedOrUnknownLoadsLeaveTheSceneAlone) {
    EXPECT_FALSE(engine.LoadSceneNow("Broken"));
    EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
    EXPECT_EQ(engine.activeScene().name, "Menu");
    EXPECT_EQ(engine.Find("HalfMade"), nullptr);
    EXPECT_NE(engine.Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadShowsProgressThenSwitches) {
    auto op = engine.LoadSceneAsync(1);
    float last = -1.0f;
    int frames = 0;
    while (!op->isDone() && frames < 100) {
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        engine.Tick();
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name, "Race");
}

TEST(Time, FrameTimeIsCappedAndScaled) {
    Engine engine{test::EngineBuilder().FrameTime(1.0).Options()};  // a one-second hitch
    engine.SetTimeScale(0.5f);
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(engine.time().realtimeSinceStartup, 1.0f);
    EXPECT_EQ(engine.time().fixedStepCount, 8);  // 0.1667 s of scaled time in 0.02 s steps
}

}  // namespace
}  // namespace zd
