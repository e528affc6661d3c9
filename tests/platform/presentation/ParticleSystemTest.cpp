/*
 * Checks how a particle system's live count follows simulated time and its playback controls.
 * Tests configure a system on an inactive node, activate the node, advance the engine by whole
 * frames and compare the count with rate times elapsed seconds. Where a birth or death may fall on
 * either side of a frame, the comparison allows one particle of tolerance.
 */
#include <gtest/gtest.h>

#include "platform/presentation/render/ParticleSystem.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

// 10 particles a second living 1 s each, at 60 frames a second.
struct ParticleFixture : test::PresentationFixture {
    Node* node = engine.CreateNode("fx");
    ParticleSystem* ps = Make(node);

    // The node is inactive during setup because activation starts a system whose playOnCreate is
    // set; turning that off first keeps the new system idle until Play().
    static ParticleSystem* Make(Node* n) {
        n->SetActive(false);
        auto* p = n->AddComponent<ParticleSystem>();
        p->playOnCreate = false;
        p->rateOverTime = 10.0f;
        p->startLifetime = 1.0f;
        n->SetActive(true);
        return p;
    }
};

TEST(ParticleSystem, EmitsWhilePlayingAndParticlesAgeOut) {
    ParticleFixture f;
    f.engine.RunFrames(30);
    EXPECT_FALSE(f.ps->isPlaying());
    EXPECT_EQ(f.ps->particleCount(), 0);

    f.ps->Play();
    f.engine.RunFrames(30);
    EXPECT_TRUE(f.ps->isPlaying());
    // 30 frames are 0.5 s, and 0.5 s at 10 a second gives 5.
    EXPECT_EQ(f.ps->particleCount(), 5);
    f.engine.RunFrames(90);  // births and deaths balance after a lifetime
    EXPECT_NEAR(f.ps->particleCount(), 10, 1);

    f.ps->Stop();
    EXPECT_FALSE(f.ps->isPlaying());
    EXPECT_TRUE(f.ps->isStopped());
    EXPECT_NEAR(f.ps->particleCount(), 10, 1);  // the living ones stay...
    f.engine.RunFrames(30);
    EXPECT_NEAR(f.ps->particleCount(), 5, 1);
    // 61 frames after the stop is just over one lifetime, so even the last particle born has
    // expired.
    f.engine.RunFrames(31);
    EXPECT_EQ(f.ps->particleCount(), 0);  // ...until their lifetime is over
}

TEST(ParticleSystem, ClearPauseAndStopAndClear) {
    ParticleFixture f;
    f.ps->Play();
    f.engine.RunFrames(30);
    f.ps->Clear();
    EXPECT_EQ(f.ps->particleCount(), 0);
    EXPECT_TRUE(f.ps->isPlaying());  // clearing does not stop emission

    f.engine.RunFrames(30);
    f.ps->Pause();
    EXPECT_TRUE(f.ps->isPaused());
    EXPECT_FALSE(f.ps->isPlaying());
    const int count = f.ps->particleCount();
    const float at = f.ps->time();
    f.engine.RunFrames(120);
    EXPECT_EQ(f.ps->particleCount(), count);
    EXPECT_EQ(f.ps->time(), at);
    f.ps->Play();  // resumes
    EXPECT_TRUE(f.ps->isPlaying());
    // 6 frames are 0.1 s, one emission interval. The oldest particle is only about 0.6 s old, so
    // no death hides the birth.
    f.engine.RunFrames(6);
    EXPECT_EQ(f.ps->particleCount(), count + 1);

    f.ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(f.ps->particleCount(), 0);
    EXPECT_EQ(f.ps->time(), 0.0f);
}

TEST(ParticleSystem, OneShotStopsByItselfAndChildrenFollow) {
    ParticleFixture f;
    f.ps->looping = false;
    f.ps->duration = 0.5f;
    Node* childNode = f.engine.CreateNode("sparks", f.node);
    ParticleSystem* child = ParticleFixture::Make(childNode);

    f.ps->Play();
    EXPECT_TRUE(child->isPlaying());
    f.engine.RunFrames(60);
    EXPECT_TRUE(f.ps->isPlaying());  // emission ended at 0.5 s; its particles still live
    EXPECT_FALSE(f.ps->isEmitting());
    // The last births come near 0.5 s and die near 1.5 s, which is frame 90; this run ends at
    // frame 100.
    f.engine.RunFrames(40);
    EXPECT_FALSE(f.ps->isPlaying());
    EXPECT_EQ(f.ps->particleCount(), 0);
    EXPECT_TRUE(child->isPlaying());  // it loops

    // False limits the stop to this system; the default also stops the child.
    f.ps->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    f.ps->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST(ParticleSystem, PlayOnCreateAndDeactivation) {
    test::PresentationFixture f;
    Node* n = f.engine.CreateNode("fx");
    n->SetActive(false);
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->maxParticles = 3;
    EXPECT_FALSE(ps->isPlaying());
    n->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    f.engine.RunFrames(60);
    EXPECT_EQ(ps->particleCount(), 3);  // capped
    // Unlike a plain Stop(), deactivation drops the living particles at once.
    n->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace zd
