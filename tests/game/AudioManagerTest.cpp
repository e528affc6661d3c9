/*
 * Runs the audio manager inside a small engine scene and checks which audio source each sound goes
 * to, at what volume and in what state. The fixture builds the scene, loads it and ticks once, so
 * each audio test starts with the manager already set up. Tests then call the manager directly and
 * read the results from the sources, the listener's record of one-shots or the captured log. The
 * last test needs no engine and checks the arithmetic of a wait interrupted by pauses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "game/AudioManager.h"
#include "game/shared/CoroutineData.h"
#include "platform/core/Engine.h"
#include "platform/presentation/audio/AudioListenerState.h"
#include "platform/presentation/audio/AudioSource.h"
#include "platform/presentation/render/Camera.h"
#include "platform/services/Log.h"

namespace Corvane::Game::test {
namespace {

struct AudioFixture {
    std::unique_ptr<zd::Engine> engine;
    zd::CapturedLog* log = nullptr;
    AudioManager* audio = nullptr;
    // In creation order, which the tests rely on: index 0 carries the music, 1 and 2 the effects.
    // The engine's nodes own the sources, so these pointers are only good while the engine lives.
    std::vector<zd::AudioSource*> sources;

    AudioFixture(float musicVolume, float effectsVolume, int sourceCount = 3) {
        engine = zd::test::EngineBuilder().Log(log).Make();
        // The builder captures this and fills the fixture's pointers when the scene loads, so the
        // fixture must stay at the same address until then.
        engine->RegisterScene("Audio", [=, this](zd::Engine& e) {
            zd::Node* cam = e.CreateNode("Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<zd::Camera>();
            for (int i = 0; i < sourceCount; ++i) {
                sources.push_back(cam->AddComponent<zd::AudioSource>());
                // Keeps a source from starting by itself, so that isPlaying() reflects only what
                // the manager did.
                sources.back()->playOnCreate = false;
            }
            audio = e.CreateNode("Audio")->AddComponent<AudioManager>();
            audio->backgroundMusic.name = "music.ogg";
            audio->coinCollection.name = "coin.ogg";
            audio->backgroundMusicVolume = musicVolume;
            audio->soundEffectsVolume = effectsVolume;
            return true;
        });
        engine->LoadSceneNow("Audio");
        engine->Tick();
    }
};

TEST(AudioManager, ChannelsFromTheMainCameraWithClampedVolumes) {
    struct Case {
        float music, effects, musicApplied, effectsApplied;
    };
    // The first case lies outside 0 to 1 on both sides (1.5 becomes 1, -0.2 becomes 0); the second
    // lies inside and must pass through unchanged.
    for (const Case& c : {Case{1.5f, -0.2f, 1.0f, 0.0f}, Case{0.4f, 0.7f, 0.4f, 0.7f}}) {
        AudioFixture f(c.music, c.effects);
        ASSERT_EQ(f.audio->backgroundAudio.get(), f.sources[0]);
        EXPECT_EQ(f.audio->soundEffectsAudio[0].get(), f.sources[1]);
        EXPECT_EQ(f.audio->soundEffectsAudio[1].get(), f.sources[2]);
        EXPECT_EQ(f.sources[0]->clip.name, "music.ogg");
        EXPECT_TRUE(f.sources[0]->loop);
        EXPECT_FLOAT_EQ(f.sources[0]->volume, c.musicApplied);
        EXPECT_FLOAT_EQ(f.sources[1]->volume, c.effectsApplied);
        EXPECT_FLOAT_EQ(f.sources[2]->volume, c.effectsApplied);
        EXPECT_FALSE(f.sources[0]->isPlaying());  // the first run starts it
    }
}

TEST(AudioManager, MusicFollowsPlayAndPause) {
    AudioFixture f(1.0f, 1.0f);
    zd::AudioSource* music = f.sources[0];
    f.audio->PlayBackgroundMusic(false);  // never started: stays silent
    f.engine->Tick();
    EXPECT_FALSE(music->isPlaying());
    f.audio->PlayBackgroundMusic(true);
    // Half a second of play moves the position off zero, so resuming can be told apart from
    // starting over.
    f.engine->RunFrames(30);
    EXPECT_TRUE(music->isPlaying());
    f.audio->PlayBackgroundMusic(false);
    const float pausedAt = music->time();
    EXPECT_GT(pausedAt, 0.0f);
    f.engine->RunFrames(30);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), pausedAt);
    f.audio->PlayBackgroundMusic(true);  // goes on from where it paused
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), pausedAt);
}

// Effects alternate between the two channels; an effect without a clip is silent.
TEST(AudioManager, EffectsAlternateBetweenTheChannels) {
    AudioFixture f(1.0f, 0.5f);
    f.audio->PlaySoundEffect(SoundEffects::CoinSoundEffect);
    // The silent effect must not use up a turn: the next coin still goes to the second effect
    // channel, giving sources 1, 2, 1.
    f.audio->PlaySoundEffect(SoundEffects::GUITapSoundEffect);  // no clip
    f.audio->PlaySoundEffect(SoundEffects::CoinSoundEffect);
    f.audio->PlaySoundEffect(SoundEffects::CoinSoundEffect);
    const auto& shots = f.engine->Get<zd::AudioListenerState>().oneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].source, f.sources[1]->Id());
    EXPECT_EQ(shots[1].source, f.sources[2]->Id());
    EXPECT_EQ(shots[2].source, f.sources[1]->Id());
    EXPECT_EQ(shots[0].clip, "coin.ogg");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
}

TEST(AudioManager, TooFewSourcesIsReportedAndPlaysWhatItHas) {
    // With a single source the music gets it and both effect channels stay empty.
    AudioFixture f(1.0f, 1.0f, 1);
    EXPECT_EQ(f.log->CountContaining("needs three audio sources"), 1u);
    f.audio->PlayBackgroundMusic(true);
    EXPECT_TRUE(f.sources[0]->isPlaying());
    f.audio->PlaySoundEffect(SoundEffects::CoinSoundEffect);  // no effect channel: nothing, no fault
    EXPECT_TRUE(f.engine->Get<zd::AudioListenerState>().oneShots().empty());
}

TEST(CoroutineData, RemainingDurationAcrossPauses) {
    CoroutineData d;
    EXPECT_EQ(d.startTime, 0.0f);
    EXPECT_EQ(d.duration, 0.0f);
    d.duration = 10.0f;
    d.startTime = 2.0f;
    d.CalcuateNewDuration(6.0f);  // paused 4 s into the wait
    EXPECT_FLOAT_EQ(d.duration, 6.0f);
    // The start time stays at 2, so the whole 5 s since then come off the already reduced 6,
    // leaving 1.
    d.CalcuateNewDuration(7.0f);  // a second notice takes the time again
    EXPECT_FLOAT_EQ(d.duration, 1.0f);
}

}  // namespace
}  // namespace Corvane::Game::test
