/*
 * Checks how clip playback advances, wraps, blends and stops, by stepping an engine a counted
 * number of frames and then reading the clip states. Each test builds its own engine, so no
 * playback time or weight carries over. Play or CrossFade picks a state by clip name, the frames
 * move its time and weight, and indexing the Animation by name gives the state to inspect.
 */
#include <gtest/gtest.h>

#include "platform/presentation/animation/Animation.h"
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
