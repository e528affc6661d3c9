/*
 * Checks that an engine calls its systems by rank at each hook of a frame. Several recorders
 * append "name:hook" to one shared vector, so its order after a Tick is the order of calls across
 * all of them. One more is turned away from a taken rank, and one is then removed to show that its
 * calls stop while the others' go on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/core/Engine.h"

namespace zd {
namespace {

using Calls = std::vector<std::string>;

class Recording final : public EngineSystem {
  public:
    Recording(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
    void BeginFrame() override { Add("BeginFrame"); }
    void FixedStep(float) override { Add("FixedStep"); }
    void AfterFixedStep() override { Add("AfterFixedStep"); }
    void ProcessInput() override { Add("ProcessInput"); }
    void BeginGui() override { Add("BeginGui"); }
    void EndGui() override { Add("EndGui"); }

  private:
    void Add(const char* hook) { calls_.push_back(name_ + ":" + hook); }
    std::string name_;
    // Held by reference, so the vector must outlive the recorder.
    Calls& calls_;
};

// Systems run in rank order at every point of the frame, whatever the order
// they joined in; a rank holds one system.
TEST(EngineSystems, RunInRankOrderNotInTheOrderTheyJoined) {
    Calls calls;
    Recording ads("ads", calls);  // before the engine, which may call them until it goes
    Recording gui("gui", calls);
    Recording physics("physics", calls);
    Recording intruder("intruder", calls);
    CapturedLog* log = nullptr;
    Engine engine{test::EngineBuilder().FrameTime(0.02).Log(log).Options()};  // one fixed step a frame
    engine.AddSystem(&ads, SystemRank::Advertising);
    engine.AddSystem(&gui, SystemRank::ImmediateGui);
    engine.AddSystem(&physics, SystemRank::Physics);

    // Physics holds this rank already, so the intruder is refused with one log line and has no
    // entry in the frame below.
    engine.AddSystem(&intruder, SystemRank::Physics);
    EXPECT_EQ(log->CountContaining("AddSystem: rank Physics already has a system"), 1u);

    engine.Tick();
    // Each hook runs through all three systems before the next hook begins: 6 hooks x 3 systems =
    // 18 entries.
    const Calls frame = {
        "physics:BeginFrame", "gui:BeginFrame",       "ads:BeginFrame",         "physics:FixedStep",
        "gui:FixedStep",      "ads:FixedStep",        "physics:AfterFixedStep", "gui:AfterFixedStep",
        "ads:AfterFixedStep", "physics:ProcessInput", "gui:ProcessInput",       "ads:ProcessInput",
        "physics:BeginGui",   "gui:BeginGui",         "ads:BeginGui",           "physics:EndGui",
        "gui:EndGui",         "ads:EndGui",
    };
    EXPECT_EQ(calls, frame);

    engine.RemoveSystem(&gui);
    calls.clear();
    engine.Tick();
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("gui"); }),
        0);
    // Two systems are left, with 6 hooks each.
    EXPECT_EQ(calls.size(), 12u);
}

}  // namespace
}  // namespace zd
