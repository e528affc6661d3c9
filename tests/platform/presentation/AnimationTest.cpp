#include <gtest/gtest.h>

#include "platform/presentation/animation/Animation.h"
#include "tests/platform/presentation/ClickTarget.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

// Frames are 1/60 s.
struct AnimationFixture : test::PresentationFixture {
    Animation* anim = engine.CreateNode("model")->AddComponent<Animation>();

    // Each clip is given as name, length in seconds and wrap mode. The lengths turn into frame
    // counts in the tests: 0.5 s is 30 frames, 1 s is 60.
    AnimationFixture() {
        anim->AddClip({"once", 0.5f, WrapMode::Once});
        anim->AddClip({"loop", 1.0f, WrapMode::Loop});
        anim->AddClip({"pingpong", 1.0f, WrapMode::PingPong});
        anim->AddClip({"clamp", 0.5f, WrapMode::ClampForever});
        anim->AddClip({"default", 1.0f, WrapMode::Default});
    }
};

TEST(Animation, OnceClipStopsAndRewindsAtItsEnd) {
    AnimationFixture f;
    ASSERT_TRUE(f.anim->Play("once"));
    // 29 frames is 0.483 s, one frame short of the 0.5 s end. The two further frames below reach
    // 31, so the stop doesn't hinge on rounding at exactly 30.
    f.engine.RunFrames(29);
    ASSERT_TRUE(f.anim->IsPlaying("once"));
    EXPECT_NEAR((*f.anim)["once"]->normalizedTime(), 29.0f / 30.0f, 1e-4f);
    f.engine.RunFrames(2);
    EXPECT_FALSE(f.anim->IsPlaying("once"));
    EXPECT_FALSE(f.anim->isPlaying());
    EXPECT_EQ((*f.anim)["once"]->time, 0.0f);

    // Backwards it starts at the end and stops at the start.
    (*f.anim)["once"]->speed = -1.0f;
    f.anim->Play("once");
    // The state was rewound to 0, so Play itself must move a reversed clip to its end.
    EXPECT_EQ((*f.anim)["once"]->time, 0.5f);
    f.engine.RunFrames(31);
    EXPECT_FALSE(f.anim->isPlaying());
}

struct WrapCase {
    const char* clip;
    float speed;
    int frames;
    bool playing;
    float time;     // the state's time
    float sampled;  // where the pose is taken
};

TEST(Animation, WrapModesAtAndPastTheEnd) {
    const WrapCase cases[] = {
        {"loop", 1.0f, 90, true, 0.5f, 0.5f},      // 1.5 s into a 1 s loop
        {"loop", 2.0f, 45, true, 0.5f, 0.5f},      // speed doubles the clip's pace
        {"pingpong", 1.0f, 90, true, 1.5f, 0.5f},  // on the way back
        {"clamp", 1.0f, 60, true, 1.0f, 0.5f},     // holds the last pose while playing
        {"default", 1.0f, 30, true, 0.5f, 0.5f},   // Default means Once...
        {"default", 1.0f, 61, false, 0.0f, 0.0f},  // ...so it stops at the end
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " x" << c.speed << " for " << c.frames);
        AnimationFixture f;
        (*f.anim)[c.clip]->speed = c.speed;
        f.anim->Play(c.clip);
        f.engine.RunFrames(c.frames);
        const AnimationState* s = (*f.anim)[c.clip];
        EXPECT_EQ(s->enabled, c.playing);
        // Loop folds the time itself, 1.5 s becoming 0.5. Pingpong and clamp let it run on and
        // fold or hold only the sampled time: pingpong at 1.5 samples 2 - 1.5 = 0.5.
        EXPECT_NEAR(s->time, c.time, 1e-3f);
        EXPECT_NEAR(s->sampledTime(), c.sampled, 1e-3f);
    }
}

TEST(Animation, DefaultWrapFollowsTheAnimationsSetting) {
    AnimationFixture f;
    f.anim->wrapMode = WrapMode::Loop;
    f.anim->Play("default");
    f.engine.RunFrames(90);
    EXPECT_TRUE(f.anim->IsPlaying("default"));
    EXPECT_NEAR((*f.anim)["default"]->time, 0.5f, 1e-3f);
}

TEST(Animation, PlayStopsTheOthersAndKeepsARunningState) {
    AnimationFixture f;
    f.anim->Play("loop");
    f.engine.RunFrames(30);
    f.anim->Play("loop");  // already playing: goes on
    EXPECT_NEAR((*f.anim)["loop"]->time, 0.5f, 1e-3f);
    f.anim->Play("clamp");
    EXPECT_FALSE(f.anim->IsPlaying("loop"));
    EXPECT_EQ((*f.anim)["loop"]->time, 0.0f);
    EXPECT_EQ((*f.anim)["clamp"]->weight, 1.0f);

    // An unknown name fails with one log message and leaves the running clip alone.
    EXPECT_FALSE(f.anim->Play("missing"));
    EXPECT_EQ(f.log->CountContaining("'missing'"), 1u);
    EXPECT_TRUE(f.anim->IsPlaying("clamp"));
    EXPECT_EQ((*f.anim)["missing"], nullptr);
}

TEST(Animation, CrossFadeMovesTheWeightsAndSwitchesState) {
    AnimationFixture f;
    f.anim->Play("loop");
    f.engine.Tick();
    f.anim->CrossFade("pingpong", 0.5f);
    // 15 frames is 0.25 s, half of the 0.5 s fade, so both weights stand at 0.5. The next 16 pass
    // its end, which stops the old clip.
    f.engine.RunFrames(15);
    const AnimationState* from = (*f.anim)["loop"];
    const AnimationState* to = (*f.anim)["pingpong"];
    EXPECT_TRUE(from->enabled);
    EXPECT_TRUE(to->enabled);
    EXPECT_NEAR(from->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(to->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(to->time, 0.25f, 1e-3f);  // started from the beginning
    f.engine.RunFrames(16);
    EXPECT_FALSE(f.anim->IsPlaying("loop"));
    EXPECT_TRUE(f.anim->IsPlaying("pingpong"));
    EXPECT_EQ(to->weight, 1.0f);
}

// A state on a higher layer plays over the lower ones: playing or fading to
// it replaces only its own layer's states, unless every state is to stop.
TEST(Animation, PlayAndCrossFadeReplaceOnlyTheirOwnLayer) {
    AnimationFixture f;
    (*f.anim)["once"]->layer = 1;
    (*f.anim)["clamp"]->layer = 1;
    f.anim->Play("loop");
    f.anim->CrossFade("once", 0.1f);
    f.engine.RunFrames(10);
    EXPECT_TRUE(f.anim->IsPlaying("loop")) << "layer 0 runs on under layer 1";
    EXPECT_EQ((*f.anim)["loop"]->weight, 1.0f);
    f.anim->Play("clamp");
    EXPECT_FALSE(f.anim->IsPlaying("once"));
    EXPECT_TRUE(f.anim->IsPlaying("loop"));
    f.anim->CrossFade("pingpong", 0.1f, PlayMode::StopAll);
    f.engine.RunFrames(10);
    EXPECT_FALSE(f.anim->IsPlaying("loop"));
    EXPECT_FALSE(f.anim->IsPlaying("clamp"));
    EXPECT_TRUE(f.anim->IsPlaying("pingpong"));
    f.anim->Play("once");
    f.anim->Play("default", PlayMode::StopAll);
    EXPECT_FALSE(f.anim->IsPlaying("once"));
}

// A clip's events reach the node's behaviours each time playback passes
// them: one inside the clip, one at the end of a Once clip, one per loop of
// a looping clip; none while the clip does not move.
TEST(Animation, ClipEventsAreSentAsPlaybackPassesThem) {
    test::PresentationFixture f;
    Node* n = f.engine.CreateNode("banner");
    auto* anim = n->AddComponent<Animation>();
    auto* target = n->AddComponent<test::ClickTarget>();
    AnimationClip once{"show", 0.5f, WrapMode::Once};
    once.events = {{0.25f, "Clicked"}, {0.5f, "Clicked"}};
    anim->AddClip(once);
    AnimationClip loop{"spin", 0.5f, WrapMode::Loop};
    loop.events = {{0.1f, "Clicked"}};
    anim->AddClip(loop);

    anim->Play("show");
    f.engine.RunFrames(20);
    EXPECT_EQ(target->own.size(), 1u) << "a third of a second in";
    f.engine.RunFrames(20);
    EXPECT_EQ(target->own.size(), 2u) << "the end of the clip";
    EXPECT_FALSE(anim->isPlaying());

    target->own.clear();
    anim->Play("spin");
    f.engine.RunFrames(90);  // 1.5 s: three loops
    EXPECT_EQ(target->own.size(), 3u);
    (*anim)["spin"]->speed = 0.0f;
    f.engine.RunFrames(60);
    EXPECT_EQ(target->own.size(), 3u);

    AnimationClip missing{"call", 0.1f, WrapMode::Once};
    missing.events = {{0.05f, "NoSuchMethod"}};
    anim->AddClip(missing);
    anim->Play("call");
    f.engine.RunFrames(10);
    EXPECT_EQ(f.log->CountContaining("NoSuchMethod"), 1u) << "a missing receiver is logged";
}

TEST(Animation, PlaysItsDefaultClipWhenEnabled) {
    test::PresentationFixture f;
    Node* n = f.engine.CreateNode("model");
    // Kept inactive until the clip is named, since becoming active is what starts it.
    n->SetActive(false);
    auto* anim = n->AddComponent<Animation>();
    anim->AddClip({"idle", 1.0f, WrapMode::Loop});
    anim->clip = "idle";
    n->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    anim->Stop();
    anim->playAutomatically = false;
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace zd
