/*
 * Runs coroutine routines on an Engine and checks when each one resumes within and across frames.
 * The behaviours append tagged strings to their own events vector as their routines advance, and
 * the tests step frames with Tick or RunFrames and compare the whole vector, so a wrong order
 * fails as well as a missing step. The scheduler's Count() shows which routines are still held
 * after they end, fail or are stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestEngine.h"
#include "platform/core/Engine.h"

namespace zd {
namespace {

class Waiter : public Behaviour {
    ZD_COMPONENT(Waiter)
  public:
    std::vector<std::string> events;
    float resumedAt = -1.0f;
    // Stays negative until a timed wait has resumed, which the tests use as their "not yet" sign.
    int resumedFrame = -1;

    // The tag is taken by value so that the coroutine keeps its own copy across the waits; a
    // reference to the caller's temporary would dangle after the first one.
    Routine Steps(std::string tag) {
        events.push_back(tag + ":begin");
        co_await NextFrame();
        events.push_back(tag + ":frame");
        co_await NextFrame();
        events.push_back(tag + ":end");
    }
    Routine Seconds(double s) {
        co_await WaitForSeconds(s);
        resumedAt = time().time;
        resumedFrame = time().frameCount;
    }
    Routine Realtime(double s) {
        co_await WaitForSecondsRealtime(s);
        // Read from the real clock because the scaled one stands still while the time scale is
        // zero.
        resumedAt = time().realtimeSinceStartup;
        resumedFrame = time().frameCount;
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        events.push_back("eof:" + std::to_string(time().frameCount));
        co_await WaitForEndOfFrame();
        events.push_back("eof:" + std::to_string(time().frameCount));
    }
    Routine Parent() {
        events.push_back("parent:begin");
        // StartRoutine runs the child up to its first wait before the parent begins to wait, so
        // "child:begin" comes straight after "parent:begin".
        co_await WaitForRoutine(StartRoutine(Steps("child")));
        events.push_back("parent:end");
    }
    bool logGui = false;
    void OnImmediateGui() override {
        if (logGui) events.push_back("gui:" + std::to_string(time().frameCount));
    }
};
ZD_DEFINE_COMPONENT(Waiter)

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so engine must stay above w.
    Waiter* w = engine.CreateNode("W")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
    w->StartRoutine(w->Steps("a"));
    EXPECT_EQ(w->events, (std::vector<std::string>{"a:begin"}));
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(w->events, (std::vector<std::string>{"a:begin", "a:frame", "a:end"}));
    // The second Tick runs Steps off its end, and a finished routine is no longer counted.
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingANameEndsEveryRoutineOfThatName) {
    w->StartRoutine("Walk", &Waiter::Steps, std::string("a"));
    w->StartRoutine("Walk", &Waiter::Steps, std::string("b"));
    w->StartRoutine("Other", &Waiter::Steps, std::string("c"));
    w->StopRoutine("Walk");
    engine.Tick();
    // All three log their begin inside StartRoutine, before the stop; only c, under the other
    // name, is left to resume in the Tick.
    EXPECT_EQ(w->events, (std::vector<std::string>{"a:begin", "b:begin", "c:begin", "c:frame"}));
    EXPECT_EQ(engine.routines().Count(), 1u);
}

TEST_F(RoutineTest, ScaledWaitResumesInTheFirstFrameAtOrAfterItsTime) {
    w->StartRoutine(w->Seconds(2.0));
    while (w->resumedFrame < 0 && engine.time().frameCount < 1000) engine.Tick();
    EXPECT_GE(w->resumedAt, 2.0f);
    // The loop stops right after the resuming frame, so taking off its deltaTime gives the time of
    // the frame before. That being under 2 shows no earlier frame would have done.
    EXPECT_LT(w->resumedAt - engine.time().deltaTime, 2.0f);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
    Waiter* real = engine.CreateNode("R")->AddComponent<Waiter>();
    w->StartRoutine(w->Seconds(0.5));
    real->StartRoutine(real->Realtime(0.5));
    engine.SetTimeScale(0.0f);
    engine.RunFrames(60);
    EXPECT_EQ(w->resumedFrame, -1);
    EXPECT_GT(real->resumedFrame, 0);
    engine.SetTimeScale(1.0f);
    engine.RunFrames(40);
    // The 60 frozen frames count as frames but add nothing to the scaled wait, so it can only end
    // after them.
    EXPECT_GT(w->resumedFrame, 60);
}

TEST_F(RoutineTest, RoutineOfADeactivatedNodeNeverResumes) {
    w->StartRoutine(w->Steps("a"));
    w->node().SetActive(false);
    engine.RunFrames(3);
    w->node().SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(w->events, (std::vector<std::string>{"a:begin"}));
    // A count of zero shows that deactivation dropped the routine; it was not merely paused until
    // the node came back.
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
    w->StartRoutine(w->Steps("a"));
    w->SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_EQ(w->events.back(), "a:end");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheGuiPassOfTheSameFrame) {
    engine.Tick();
    // Switched on only after frame 1, so the log starts with frame 2.
    w->logGui = true;
    w->StartRoutine(w->EndOfFrame());
    engine.Tick();
    engine.Tick();
    // The second wait begins at the end of frame 2 and must last until the end of frame 3, not
    // complete again in the same pass.
    EXPECT_EQ(w->events, (std::vector<std::string>{"gui:2", "eof:2", "gui:3", "eof:3"}));
}

TEST_F(RoutineTest, AWaitOnAnotherRoutineGoesOnWhenItEnds) {
    w->StartRoutine(w->Parent());
    // The child needs two frames to end; the third leaves room for the parent without fixing the
    // frame in which it goes on.
    engine.RunFrames(3);
    EXPECT_EQ(w->events, (std::vector<std::string>{"parent:begin", "child:begin", "child:frame", "child:end",
                                                   "parent:end"}));
}

class Faulty : public Behaviour {
    ZD_COMPONENT(Faulty)
  public:
    std::vector<std::string> events;
    int updates = 0;

    Routine FailsAfterAFrame() {
        events.push_back("late:begin");
        co_await NextFrame();
        throw std::runtime_error("lost the road");
    }
    Routine FailsAtOnce() {
        throw std::logic_error("no car");
        // Never reached, but it makes this function a coroutine. Without it the throw would leave
        // the plain call itself, before StartRoutine had a routine to run.
        co_return;
    }
    Routine ThrowsANumber() {
        co_await WaitForEndOfFrame();
        // An int has no what() text, so the log must fall back on a general message.
        throw 42;
    }
    Routine WaitsOn(RoutineHandle other) {
        co_await WaitForRoutine(other);
        events.push_back("waiter:on at " + std::to_string(time().frameCount));
    }
    Routine Ticks() {
        for (;;) {
            co_await NextFrame();
            events.push_back("ticks:" + std::to_string(time().frameCount));
        }
    }
    void Update() override { ++updates; }
};
ZD_DEFINE_COMPONENT(Faulty)

// An exception escaping a routine ends that routine alone, with a message
// naming the behaviour, its node and the routine; the frame goes on.
TEST(RoutineFailure, IsLoggedAndEndsOnlyThatRoutine) {
    // Null until the builder sets it, so it can be read only once the engine is made.
    CapturedLog* log = nullptr;
    auto engine = test::EngineBuilder().Log(log).Make();
    Faulty* f = engine->CreateNode("Car")->AddComponent<Faulty>();
    f->StartRoutine("Ticks", &Faulty::Ticks);
    const RoutineHandle late = f->StartRoutine("Late", &Faulty::FailsAfterAFrame);
    f->StartRoutine(f->WaitsOn(late));
    const RoutineHandle atOnce = f->StartRoutine(f->FailsAtOnce());
    // The exception came during StartRoutine itself, so the handle it returned already belongs to
    // an ended routine.
    EXPECT_FALSE(engine->routines().IsRunning(atOnce));
    // Started without a name: the message names the routine's function.
    EXPECT_EQ(log->CountContaining("Faulty::FailsAtOnce()' of Faulty on 'Car' ended by an exception: no car"),
              1u);
    f->StartRoutine("Number", &Faulty::ThrowsANumber);

    engine->RunFrames(3);
    EXPECT_EQ(log->Count("Routine 'Late' of Faulty on 'Car' ended by an exception: lost the road"), 1u);
    EXPECT_EQ(log->Count("Routine 'Number' of Faulty on 'Car' ended by an exception: an exception that is "
                         "not a std::exception"),
              1u);
    // One error each from FailsAtOnce, Late and Number.
    EXPECT_EQ(log->CountAt(LogLevel::Error), 3u);
    EXPECT_FALSE(engine->routines().IsRunning(late));
    // In frame 1 Ticks resumes first, then Late throws and the waiter goes on in that same frame:
    // failing releases a wait just as a normal end does. Ticks logs nothing before its first wait,
    // so "late:begin" leads.
    EXPECT_EQ(f->events,
              (std::vector<std::string>{"late:begin", "ticks:1", "waiter:on at 1", "ticks:2", "ticks:3"}));
    // One update for each of the three frames, so no failure cost the behaviour its Update.
    EXPECT_EQ(f->updates, 3);
    EXPECT_EQ(engine->routines().Count(), 1u);  // Ticks goes on
}

class Stopper : public Behaviour {
    ZD_COMPONENT(Stopper)
  public:
    std::vector<std::string> events;
    Routine Loop(std::string tag) {
        for (int i = 0;; ++i) {
            events.push_back(tag + std::to_string(i));
            co_await NextFrame();
        }
    }
    // Stops the routines started before it, the first at once (outside any
    // pass) and the second a frame later, starting one more, from inside its own run.
    Routine StopsOthers() {
        StopRoutine("first");
        events.push_back("stopper");
        co_await NextFrame();
        StopRoutine("second");
        StartRoutine("third", &Stopper::Loop, std::string("c"));
        events.push_back("stopper again");
        co_await NextFrame();
        events.push_back("stopper last");
    }
};
ZD_DEFINE_COMPONENT(Stopper)

// A routine that stops and starts others while it runs goes on itself; the
// stopped ones never run again.
TEST(RoutineScheduling, ARoutineStoppingOthersWhileItRunsGoesOn) {
    Engine engine{test::EngineBuilder().Options()};
    Stopper* s = engine.CreateNode("S")->AddComponent<Stopper>();
    s->StartRoutine("first", &Stopper::Loop, std::string("a"));
    s->StartRoutine("second", &Stopper::Loop, std::string("b"));
    s->StartRoutine("stopper", &Stopper::StopsOthers);
    engine.RunFrames(3);
    // Frame 1 resumes in starting order: b logs b1 before the stopper ends it, and c logs c0
    // inside StartRoutine. Being started during that pass, c is not resumed again until frame 2,
    // which gives c1, and frame 3 gives c2. Only c is left.
    EXPECT_EQ(s->events, (std::vector<std::string>{"a0", "b0", "stopper", "b1", "c0", "stopper again",
                                                   "stopper last", "c1", "c2"}));
    EXPECT_EQ(engine.routines().Count(), 1u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    w->StartRoutine(w->Steps("a"));
    engine.Destroy(&w->node());
    // The routines end inside Destroy, before any Tick, although the node itself goes later. The
    // two frames after this would resume the routine if it were still scheduled.
    EXPECT_EQ(engine.routines().Count(), 0u);
    engine.RunFrames(2);
}

}  // namespace
}  // namespace zd
