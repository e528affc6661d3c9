#include <gtest/gtest.h>

#include "CallLog.h"
#include "TestEngine.h"
#include "platform/services/Log.h"

namespace zd::test {
namespace {

EngineOptions FrameOf(double seconds) {
    return EngineBuilder().FrameTime(seconds).Options();
}

// The order of lifecycle and frame calls over several frames: a scene node,
// a node made, deactivated and destroyed in the middle of a frame, one made
// mid-frame that starts the next frame, and a frame with time scale 0.
TEST(Lifecycle, FrameOrderAcrossFrames) {
    CallLog log;
    Engine engine(FrameOf(0.02));  // one fixed step per frame
    Template* shortLived = engine.CreateTemplate("ShortLived");
    shortLived->root().AddComponent<Recorder>()->label = "T";
    Template* stays = engine.CreateTemplate("Stays");
    stays->root().AddComponent<Recorder>()->label = "S";

    engine.RegisterScene("Main", [&](Engine& e) {
        Recorder* a = e.CreateNode("A")->AddComponent<Recorder>();
        a->label = "A";
        a->log = &log;
        a->onUpdate = [&](Recorder& self) {
            if (self.time().frameCount != 2) return;
            Node* t = e.Instantiate(*shortLived);
            // Settings were copied but the log pointer is run state: hand it over. Its OnCreate
            // and OnEnable ran inside Instantiate, before it had a log, so "T:" starts at OnDisable.
            auto* rt = t->GetComponent<Recorder>();
            rt->log = &log;
            log.push_back("T:made");
            t->SetActive(false);
            e.Destroy(t);
            Node* s = e.Instantiate(*stays);
            s->GetComponent<Recorder>()->log = &log;
        };
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Main"));

    struct Frame {
        float timeScale;
        CallLog expected;
    };
    const std::vector<Frame> frames = {
        {1.0f, {"A:Start", "A:OnPhysicsStep", "A:Update", "A:AfterUpdate", "A:OnImmediateGui"}},
        {1.0f,
         {"A:OnPhysicsStep", "A:Update", "T:made", "T:OnDisable", "A:AfterUpdate", "A:OnImmediateGui",
          "T:OnDestroy"}},
        {0.0f,
         {"S:Start", "A:Update", "S:Update", "A:AfterUpdate", "S:AfterUpdate", "A:OnImmediateGui",
          "S:OnImmediateGui"}},
        {1.0f,
         {"A:OnPhysicsStep", "S:OnPhysicsStep", "A:Update", "S:Update", "A:AfterUpdate", "S:AfterUpdate",
          "A:OnImmediateGui", "S:OnImmediateGui"}},
    };
    EXPECT_EQ(log, (CallLog{"A:OnCreate", "A:OnEnable"}));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        log.clear();
        engine.SetTimeScale(frames[i].timeScale);
        engine.Tick();
        EXPECT_EQ(log, frames[i].expected) << "frame " << i + 1;
        if (frames[i].timeScale == 0.0f) {
            EXPECT_EQ(engine.time().deltaTime, 0.0f);
            EXPECT_GT(engine.time().unscaledDeltaTime, 0.0f);
        }
    }
    EXPECT_EQ(engine.time().fixedStepCount, 3);
    EXPECT_EQ(engine.activeScene().roots.size(), 2u);  // A and the clone that stays
}

// The engine calls a behaviour's frame calls only where its class overrides
// them, which it reads from the class's own description; a class it cannot
// read (a private override, a subclass that does not describe itself) gets
// every call.
class UpdatesOnly : public Behaviour {
    ZD_COMPONENT(UpdatesOnly)
  public:
    int* calls = nullptr;
    void Update() override { ++*calls; }
};
ZD_DEFINE_COMPONENT(UpdatesOnly)

class StepsPrivately : public Behaviour {
    ZD_COMPONENT(StepsPrivately)
  public:
    int* calls = nullptr;

  private:
    void OnPhysicsStep() override { ++*calls; }
};
ZD_DEFINE_COMPONENT(StepsPrivately)

class UpdatesLater : public UpdatesOnly {  // no description of its own
  public:
    int* gui = nullptr;
    void OnImmediateGui() override { ++*gui; }
};

TEST(Lifecycle, FrameCallsReachTheOverridesAndOnlyThem) {
    EXPECT_EQ(OverriddenFrameCalls<UpdatesOnly>(), kCallsUpdate);
    EXPECT_EQ(OverriddenFrameCalls<StepsPrivately>() & kCallsPhysicsStep, kCallsPhysicsStep);

    Engine engine(FrameOf(0.02));  // one fixed step per frame
    int updates = 0, steps = 0, laterUpdates = 0, gui = 0;
    engine.RegisterScene("Main", [&](Engine& e) {
        Node* n = e.CreateNode("N");
        n->AddComponent<UpdatesOnly>()->calls = &updates;
        n->AddComponent<StepsPrivately>()->calls = &steps;
        auto* later = n->AddComponent<UpdatesLater>();
        later->calls = &laterUpdates;
        later->gui = &gui;
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    engine.RunFrames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(laterUpdates, 3);
    EXPECT_EQ(gui, 3);
}

// A copy parked (made inactive) as it is made, as pools do, starts once, on
// the first frame it takes part, however long it was parked.
class CountsStarts : public Behaviour {
    ZD_COMPONENT(CountsStarts)
  public:
    int starts = 0;
    std::int64_t startedAt = -1;
    void Start() override {
        ++starts;
        startedAt = time().frameCount;
    }
};
ZD_DEFINE_COMPONENT(CountsStarts)

TEST(Lifecycle, AParkedCopyStartsOnceWhenItFirstTakesPart) {
    Engine engine(FrameOf(0.02));
    Template* original = engine.CreateTemplate("Parked");
    original->root().AddComponent<CountsStarts>();
    engine.RegisterScene("Main", [](Engine&) { return true; });
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    Node* copy = engine.Instantiate(*original);
    copy->SetActive(false);
    engine.RunFrames(5);
    auto* counter = copy->GetComponent<CountsStarts>();
    EXPECT_EQ(counter->starts, 0);
    copy->SetActive(true);
    copy->SetActive(false);  // on and off again before a frame: still not started
    engine.RunFrames(2);
    EXPECT_EQ(counter->starts, 0);
    copy->SetActive(true);
    engine.Tick();
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->startedAt, engine.time().frameCount);
    copy->SetActive(false);
    copy->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(counter->starts, 1);
}

class FindsInOnCreate : public Behaviour {
    ZD_COMPONENT(FindsInOnCreate)
  public:
    Node* found = nullptr;
    void OnCreate() override { found = engine().Find("Second"); }
};
ZD_DEFINE_COMPONENT(FindsInOnCreate)

TEST(Lifecycle, SceneLoadCreatesAfterTheWholeSceneExists) {
    Engine engine(FrameOf(1.0 / 60));
    FindsInOnCreate* finder = nullptr;
    engine.RegisterScene("Main", [&](Engine& e) {
        finder = e.CreateNode("First")->AddComponent<FindsInOnCreate>();
        e.CreateNode("Second");
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->found, engine.Find("Second"));
    EXPECT_NE(finder->found, nullptr);
}

TEST(Lifecycle, DisablingCallsOnDisableAndStopsFrameCalls) {
    CallLog log;
    Engine engine(FrameOf(0.02));
    Recorder* r = engine.CreateNode("N")->AddComponent<Recorder>();
    r->label = "N";
    r->log = &log;
    engine.Tick();
    // Drops the startup calls, leaving only what the switch off and on produces.
    log.clear();
    r->SetEnabled(false);
    engine.Tick();
    r->SetEnabled(true);
    // Enabling calls OnEnable without waiting for a tick, and neither Awake nor Start is repeated.
    EXPECT_EQ(log, (CallLog{"N:OnDisable", "N:OnEnable"}));
}

TEST(Lifecycle, InactiveNodeWaitsForOnCreateUntilActivated) {
    CallLog log;
    Engine engine(FrameOf(0.02));
    Node* parent = engine.CreateNode("P");
    parent->SetActive(false);
    Node* child = engine.CreateNode("C", parent);
    Recorder* r = child->AddComponent<Recorder>();
    r->label = "C";
    r->log = &log;
    engine.Tick();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    engine.Tick();
    EXPECT_EQ(log, (CallLog{"C:OnCreate", "C:OnEnable", "C:Start", "C:OnPhysicsStep", "C:Update",
                            "C:AfterUpdate", "C:OnImmediateGui"}));
}

}  // namespace
}  // namespace zd::test
