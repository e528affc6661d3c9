/*
 * Checks sound playback on a simulated clock, stepping frames of 1/60 s and reading back a
 * source's state and position. Each test builds its own fixture, whose engine holds the listener's
 * volume and pause, so nothing carries over between tests. Play, pause and stop act on the source,
 * while one-shots are read back from a record kept by the listener state.
 */
#include <gtest/gtest.h>

#include "platform/presentation/audio/AudioClipLibrary.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioListenerState.h"
#include "platform/presentation/audio/AudioSource.h"
#include "tests/platform/presentation/PresentationTestUtil.h"

namespace zd {
namespace {

struct AudioFixture : test::PresentationFixture {
    AudioSource* source = Make();

    // The node is inactive while the component is added and set up, so the source is first enabled
    // with playOnCreate already false and starts silent. The clip is registered as 1 s long, which
    // the frame counts below rely on.
    AudioSource* Make() {
        engine.Get<AudioClipLibrary>().Register({"music.ogg", 1.0f});
        Node* n = engine.CreateNode("speaker");
        n->SetActive(false);
        auto* s = n->AddComponent<AudioSource>();
        s->clip = {"music.ogg"};
        s->playOnCreate = false;
        n->SetActive(true);
        return s;
    }
};

TEST(AudioSource, PlayPauseStopAndTheClipsEnd) {
    AudioFixture f;
    AudioSource& s = *f.source;
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    f.engine.RunFrames(30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);

    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    f.engine.RunFrames(30);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.UnPause();
    // Resuming at 0.5 s and adding 31/60 s gives about 1.02 s, so a clip that doesn't loop ends
    // and its time returns to exactly 0.
    f.engine.RunFrames(31);  // past the 1 s clip
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);

    s.loop = true;
    s.Play();
    // 90 frames are 1.5 s, which wraps to 0.5 s in the 1 s loop.
    f.engine.RunFrames(90);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);

    s.clip = {};
    s.Play();  // nothing to play
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, RunsInRealTimeAndStopsForTheListenersPause) {
    AudioFixture f;
    AudioSource& s = *f.source;
    s.Play();
    f.engine.SetTimeScale(0.0f);  // game time frozen; sound goes on
    f.engine.RunFrames(15);
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
    AudioListener::SetPause(f.engine, true);
    f.engine.RunFrames(15);
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
    // The listener's pause holds the position but, unlike Pause() on the source, leaves
    // isPlaying() true.
    EXPECT_TRUE(s.isPlaying());
    s.ignoreListenerPause = true;
    f.engine.RunFrames(15);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
}

TEST(AudioSource, OneShotsAreRecordedWithTheVolumeHeard) {
    AudioFixture f;
    AudioSource& s = *f.source;
    s.volume = 0.5f;
    AudioListener::SetVolume(f.engine, 0.8f);
    s.PlayOneShot(AssetRef{"coin.wav"}, 0.5f);
    s.mute = true;
    s.PlayOneShot(AudioClip{"hit.wav", 0.2f});
    EXPECT_FALSE(s.isPlaying());  // one-shots leave the source's own playback alone

    const auto& shots = f.engine.Get<AudioListenerState>().oneShots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "coin.wav");
    EXPECT_FLOAT_EQ(shots[0].volumeScale, 0.5f);
    // Source volume 0.5, shot scale 0.5 and listener volume 0.8 multiply to 0.2. A muted source
    // still records its shot, with volume 0.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f * 0.5f * 0.8f);
    EXPECT_EQ(shots[0].source, s.Id());
    EXPECT_EQ(shots[1].clip, "hit.wav");
    EXPECT_EQ(shots[1].volume, 0.0f);

    // Listener volume is clamped to the range 0 to 1.
    AudioListener::SetVolume(f.engine, 3.0f);
    EXPECT_EQ(AudioListener::volume(f.engine), 1.0f);
    AudioListener::SetVolume(f.engine, -1.0f);
    EXPECT_EQ(AudioListener::volume(f.engine), 0.0f);
}

TEST(AudioSource, PlayOnCreatePlaysWhenEnabledAndDisablingStops) {
    AudioFixture f;
    AudioSource& s = *f.source;
    s.playOnCreate = true;
    // The flag takes effect on enabling, so the source, enabled since Make(), has to be switched
    // off and on again.
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    s.node().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace zd
