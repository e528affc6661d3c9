/*
 * Checks scene changes and the engine's clocks. The fixture registers scene builders and starts in
 * Menu; its tests then ask for loads and look at the active scene, with LoadSceneNow acting within
 * the call and LoadScene waiting for a Tick. The Time tests set the frame length through
 * EngineBuilder and compare scaled, unscaled, real and fixed time with values worked out by hand
 * or by integer arithmetic.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/Engine.h"

namespace zd {
namespace {

struct SceneTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        for (const char* name : {"Menu", "Race"}) {
            // The name pointer is captured by value and points to a string literal, so it is still
            // valid when the builder runs later.
            engine.RegisterScene(name, [name](Engine& e) {
                e.CreateNode(std::string(name) + "Root");
                return true;
            });
        }
        // Makes a node before refusing, so a test can see that the half-built content is thrown
        // away.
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
    // Build indices follow the order of registration: Menu is 0 and Race is 1.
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
    // The node made before the refusal is gone, while Menu's own root is still found.
    EXPECT_EQ(engine.Find("HalfMade"), nullptr);
    EXPECT_NE(engine.Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadShowsProgressThenSwitches) {
    auto op = engine.LoadSceneAsync(1);
    float last = -1.0f;
    int frames = 0;
    while (!op->isDone() && frames < 100) {
        // Progress may stand still but not fall; starting last at -1 lets a first reading of 0
        // pass.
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
    // The one-second frame is capped at 1/3 s, and half speed makes that 1/6 s. Real time is not
    // capped and shows the full second.
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(engine.time().realtimeSinceStartup, 1.0f);
    EXPECT_EQ(engine.time().fixedStepCount, 8);  // 0.1667 s of scaled time in 0.02 s steps
}

// Fixed steps are counted: after n frames, exactly as many steps as whole
// fixed steps fit in n frames (no step late or doubled at a boundary the
// frames and steps share), and fixed time is the count times the step.
TEST(Time, FixedStepsAreCountedAtEveryFrameBoundary) {
    struct Case {
        int framesPerSecond;
        int stepsPerSecond;
    };
    // The rates cover equal pairs, whole multiples and uneven ratios: at 144 frames and 60 steps a
    // second, the two meet only every 12 frames, or 5 steps.
    const Case cases[] = {{60, 60}, {60, 50},  {120, 50}, {50, 50}, {60, 40},
                          {30, 60}, {144, 60}, {20, 50},  {90, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.framesPerSecond) + " frames, " + std::to_string(c.stepsPerSecond) +
                     " steps a second");
        Engine engine{test::EngineBuilder().FrameTime(1.0 / c.framesPerSecond).Options()};
        engine.SetFixedDeltaTime(1.0f / static_cast<float>(c.stepsPerSecond));
        int wrong = 0;
        for (std::int64_t frame = 1; frame <= 20000; ++frame) {
            engine.Tick();
            const Time& t = engine.time();
            // Integer division rounds down to whole steps: with 60 frames and 50 steps a second,
            // frame 5 gives 250 / 60 = 4 and frame 6 gives 300 / 60 = 5.
            const std::int64_t expected = frame * c.stepsPerSecond / c.framesPerSecond;
            // Fixed time is compared exactly. The product is formed in double and rounded to float
            // once, so a clock that added up float steps could drift and fail here.
            if (t.fixedStepCount != expected ||
                t.fixedTime != static_cast<float>(static_cast<double>(expected) * t.fixedDeltaTime)) {
                // Details are printed for the first three wrong frames of a case only; the rest
                // are just counted.
                if (++wrong <= 3)
                    ADD_FAILURE() << "frame " << frame << ": " << t.fixedStepCount << " steps, expected "
                                  << expected << "; fixed time " << t.fixedTime;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Changing the step carries on from the time already stepped.
TEST(Time, ChangingTheFixedStepKeepsTheFixedTimeSoFar) {
    Engine engine{test::EngineBuilder().FrameTime(0.02).Options()};
    engine.RunFrames(10);
    ASSERT_EQ(engine.time().fixedStepCount, 10);
    engine.SetFixedDeltaTime(0.05f);
    engine.RunFrames(5);  // 0.1 s more: two steps of 0.05 s
    EXPECT_EQ(engine.time().fixedStepCount, 12);
    // 10 steps of 0.02 s and 2 of 0.05 s make 0.3 s. Multiplying the whole count by the new step
    // would give 0.6 s instead.
    EXPECT_FLOAT_EQ(engine.time().fixedTime, 0.3f);
    engine.SetFixedDeltaTime(0.01f);
    engine.Tick();  // 0.02 s more, plus the 0.0 s left over
    EXPECT_EQ(engine.time().fixedStepCount, 14);
    EXPECT_FLOAT_EQ(engine.time().fixedTime, 0.32f);
}

}  // namespace
}  // namespace zd
