/*
 * Exercises the Animator's state machine against one small controller with running, idling and
 * jumping states. The fixture attaches an Animator to a fresh node and hands it that controller,
 * so every test that uses the fixture starts in Run with the same parameter defaults. Tests then
 * change parameters or ask for a state directly, advance the engine frame by frame and read the
 * current and next state of layer 0. The frame counts assume 60 frames a second, so 30 frames are
 * half a second.
 */
#include <gtest/gtest.h>

#include "platform/presentation/animation/Animator.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

using P = AnimatorControllerParameterType;

AnimatorController RunnerController() {
    AnimatorController c;
    // After the type come a float, an int and a bool default. The one matching the parameter's
    // type is the one that counts, so Speed starts at 0.5, Lane at 1 and Grounded at true.
    c.parameters = {{"Speed", P::Float, 0.5f, 0, false},
                    {"Lane", P::Int, 0, 1, false},
                    {"Grounded", P::Bool, 0, 0, true},
                    {"Jump", P::Trigger, 0, 0, false}};
    c.states = {{"Idle", 1.0f, 1.0f, true}, {"Run", 1.0f, 1.0f, true}, {"Jump", 0.5f, 1.0f, false}};
    c.defaultState = "Run";
    AnimatorStateTransition jump;
    jump.to = "Jump";  // from any state
    jump.conditions = {{AnimatorConditionMode::If, "Jump", 0}};
    jump.duration = 0.1f;
    AnimatorStateTransition land;
    land.from = "Jump";
    land.to = "Run";
    // With no conditions, this transition rests on exit time alone. An exit time of 1.0 is one
    // full pass through the state, 0.5 s for Jump.
    land.hasExitTime = true;
    land.exitTime = 1.0f;
    land.duration = 0.0f;
    AnimatorStateTransition stop;
    stop.from = "Run";
    stop.to = "Idle";
    // Speed defaults to 0.5, above the 0.1 threshold, so the machine stays in Run until a test
    // lowers it.
    stop.conditions = {{AnimatorConditionMode::Less, "Speed", 0.1f}};
    stop.duration = 0.0f;
    c.transitions = {jump, land, stop};
    return c;
}

struct AnimatorFixture : test::PresentationFixture {
    Animator* animator = engine.CreateNode("runner")->AddComponent<Animator>();
    AnimatorFixture() { animator->SetController(RunnerController()); }
    AnimatorStateInfo Current() const { return animator->GetCurrentAnimatorStateInfo(0); }
    AnimatorStateInfo Next() const { return animator->GetNextAnimatorStateInfo(0); }
};

TEST(Animator, StringToHashIsFnv1a) {
    EXPECT_EQ(Animator::StringToHash(""), -2128831035);
    // The unsigned 32-bit hash is 3826002220. Returned as a signed int it becomes 3826002220 -
    // 4294967296 = -468965076.
    EXPECT_EQ(Animator::StringToHash("a"), -468965076);
    EXPECT_EQ(Animator::StringToHash("Run"), -1923619222);
    EXPECT_EQ(Animator::StringToHash("Base Layer.Run"), -1785057002);
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

TEST(Animator, ParametersByNameOrHash) {
    AnimatorFixture f;
    Animator& a = *f.animator;
    EXPECT_EQ(a.GetFloat("Speed"), 0.5f);  // defaults
    EXPECT_EQ(a.GetInteger("Lane"), 1);
    EXPECT_TRUE(a.GetBool("Grounded"));
    a.SetFloat(Animator::StringToHash("Speed"), 2.0f);
    a.SetInteger("Lane", -1);
    a.SetBool("Grounded", false);
    EXPECT_EQ(a.GetFloat("Speed"), 2.0f);
    EXPECT_EQ(a.GetInteger(Animator::StringToHash("Lane")), -1);
    EXPECT_FALSE(a.GetBool("Grounded"));
    a.SetTrigger("Jump");
    // A trigger can be read through GetBool, which shows whether it is still waiting to be
    // consumed.
    EXPECT_TRUE(a.GetBool("Jump"));
    a.ResetTrigger("Jump");
    EXPECT_FALSE(a.GetBool("Jump"));
    EXPECT_TRUE(f.log->Empty());

    a.SetFloat("Missing", 1.0f);
    EXPECT_EQ(a.GetFloat("Missing"), 0.0f);
    // Both the write and the read report the missing name, hence two messages; the read falls back
    // to 0.
    EXPECT_EQ(f.log->CountContaining("'Missing' does not exist"), 2u);
    a.SetFloat("Lane", 3.0f);  // an Int
    // The mismatched write is refused rather than converted, so the -1 set earlier stays.
    EXPECT_EQ(a.GetInteger("Lane"), -1);
    EXPECT_EQ(f.log->CountContaining("has type Int, not Float"), 1u);
}

TEST(Animator, PlayByNameOrHashAndTimeAdvances) {
    AnimatorFixture f;
    EXPECT_TRUE(f.Current().IsName("Run"));  // the default state
    f.animator->Play("Idle");
    // Play takes effect at once: the state is read back with no frame in between.
    AnimatorStateInfo info = f.Current();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));

    f.animator->SetFloat("Speed", 1.0f);  // Idle has no way out
    f.engine.RunFrames(30);
    EXPECT_NEAR(f.Current().normalizedTime, 0.5f, 1e-3f);
    f.animator->speed = 2.0f;
    // At double speed 30 frames add 1.0 to the 0.5 already played, giving 1.5.
    f.engine.RunFrames(30);
    EXPECT_NEAR(f.Current().normalizedTime, 1.5f, 1e-3f);  // loops count in the whole part

    f.animator->Play(Animator::StringToHash("Base Layer.Run"), 0, 0.25f);
    EXPECT_TRUE(f.Current().IsName("Run"));
    EXPECT_NEAR(f.Current().normalizedTime, 0.25f, 1e-6f);
    f.animator->Play("Nowhere");
    EXPECT_EQ(f.log->CountContaining("'Nowhere' could not be found"), 1u);
    EXPECT_TRUE(f.Current().IsName("Run"));
}

TEST(Animator, NextStateDuringACrossFade) {
    AnimatorFixture f;
    f.animator->CrossFadeInFixedTime("Idle", 0.5f);
    EXPECT_TRUE(f.animator->IsInTransition(0));
    EXPECT_TRUE(f.Current().IsName("Run"));
    EXPECT_TRUE(f.Next().IsName("Idle"));
    f.engine.RunFrames(15);
    EXPECT_TRUE(f.Next().IsName("Idle"));
    // The incoming state already advances while the fade runs: 15 frames are 0.25 s of a 1 s
    // state.
    EXPECT_NEAR(f.Next().normalizedTime, 0.25f, 1e-3f);
    // The 0.5 s fade takes 30 frames; the 31st puts the check clearly past its end.
    f.engine.RunFrames(16);
    EXPECT_FALSE(f.animator->IsInTransition(0));
    EXPECT_TRUE(f.Current().IsName("Idle"));
    EXPECT_EQ(f.Next().fullPathHash, 0);

    // The normalized form scales by the current state's length (Idle: 1 s).
    f.animator->CrossFade("Run", 0.25f);
    // A quarter of 1 s is 15 frames, so 14 frames fall just short of the end and 16 just beyond
    // it.
    f.engine.RunFrames(14);
    EXPECT_TRUE(f.Next().IsName("Run"));
    f.engine.RunFrames(2);
    EXPECT_TRUE(f.Current().IsName("Run"));
}

TEST(Animator, TransitionsFollowParametersAndConsumeTriggers) {
    AnimatorFixture f;
    Animator& a = *f.animator;
    f.engine.Tick();
    EXPECT_TRUE(f.Current().IsName("Run"));
    a.SetTrigger("Jump");
    f.engine.Tick();
    EXPECT_FALSE(a.GetBool("Jump"));  // consumed
    EXPECT_TRUE(f.Next().IsName("Jump"));
    // The fade into Jump lasts 0.1 s, which is 6 frames.
    f.engine.RunFrames(6);
    EXPECT_TRUE(f.Current().IsName("Jump"));
    // Back to Run once Jump (0.5 s) has played through.
    f.engine.RunFrames(20);
    EXPECT_TRUE(f.Current().IsName("Jump"));
    // Jump's time runs from the start of its fade, so its 30 frames are not yet over after the 20
    // above but are after these 6. Landing has zero duration and switches without a fade.
    f.engine.RunFrames(6);
    EXPECT_TRUE(f.Current().IsName("Run"));

    a.SetFloat("Speed", 0.05f);
    f.engine.Tick();
    EXPECT_TRUE(f.Current().IsName("Idle"));

    // Re-enabled, the machine starts afresh.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_TRUE(f.Current().IsName("Run"));
    // Parameters return to the controller's defaults too, dropping the 0.05 set above.
    EXPECT_EQ(a.GetFloat("Speed"), 0.5f);
}

}  // namespace
}  // namespace zd
