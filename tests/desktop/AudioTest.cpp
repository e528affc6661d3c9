// Sound as heard: levels recorded by SDL's disk audio driver, and the mixer
// following the sources' play, pause, stop and one-shots.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop/DesktopFixture.h"
#include "platform/desktop/AudioPlayer.h"
#include "platform/desktop/WavFile.h"
#include "platform/presentation/audio/AudioClipLibrary.h"
#include "platform/presentation/audio/AudioListener.h"
#include "platform/presentation/audio/AudioSource.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// An assets folder with a full-scale 441 Hz tone of two seconds.
fs::path ToneAssets() {
    const fs::path dir = fs::temp_directory_path() / ("zd_desktop_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir / "audio");
    std::vector<std::int16_t> samples(44100 * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(
            32767.0 * std::sin(2.0 * 3.14159265358979 * 441.0 * static_cast<double>(i) / 44100.0)));
    EXPECT_TRUE(WriteWav16(dir / "audio" / "tone.wav", 44100, 1, samples));
    return dir;
}

struct Levels {
    double peak = 0.0;
    double rms = 0.0;  // over the span between the first and last sound
};

Levels Measure(const fs::path& raw) {
    // Signed 16-bit little-endian samples, both channels interleaved.
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            static_cast<std::uint8_t>(bytes[2 * i]) |
            (static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * i + 1])) << 8));
    Levels l;
    std::size_t first = samples.size(), last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0) {
            first = std::min(first, i);
            last = i;
        }
    if (first >= last) return l;
    double sum = 0.0;
    for (std::size_t i = first; i <= last; ++i) {
        const double v = samples[i] / 32768.0;
        l.peak = std::max(l.peak, std::abs(v));
        sum += v * v;
    }
    l.rms = std::sqrt(sum / static_cast<double>(last - first + 1));
    return l;
}

TEST(AudioLevels, SourceAndListenerVolumesScaleWhatIsHeard) {
    const fs::path assets = ToneAssets();
    struct Case {
        float volume;
        float listener;
        bool mute;
        double expected;  // peak, of full scale
    };
    const Case cases[] = {{0.7f, 1.0f, false, 0.7},
                          {1.0f, 0.5f, false, 0.5},
                          {0.7f, 0.0f, false, 0.0},
                          {1.0f, 1.0f, true, 0.0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "volume " << c.volume << ", listener " << c.listener << (c.mute ? ", muted" : ""));
        const fs::path raw = assets / ("out" + std::to_string(n++) + ".raw");
        fs::remove(raw);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        {
            Engine engine(test::EngineBuilder().Options());
            auto* source = engine.CreateNode("Speaker")->AddComponent<AudioSource>();
            source->clip = {"tone"};
            source->playOnCreate = false;
            source->volume = c.volume;
            source->mute = c.mute;
            AudioListener::SetVolume(engine, c.listener);
            AudioPlayer player(engine, assets);
            ASSERT_TRUE(player.ok()) << player.error();
            ASSERT_EQ(player.outputChannels(), 2);
            source->Play();
            engine.Tick();
            player.Sync();
            std::this_thread::sleep_for(std::chrono::milliseconds(350));
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const Levels l = Measure(raw);
        if (c.expected == 0.0) {
            EXPECT_EQ(l.peak, 0.0) << "silent";
        } else {
            EXPECT_NEAR(l.peak, c.expected, 0.02 * c.expected);
            EXPECT_NEAR(l.rms, c.expected / std::sqrt(2.0), 0.02 * c.expected / std::sqrt(2.0));
        }
    }
}

class AudioMixer : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets = ToneAssets();
        player = std::make_unique<AudioPlayer>(engine, assets);
        ASSERT_TRUE(player->ok()) << player->error();
        // SDL_mixer marks a pause with the current tick count, and a pause made
        // while the count still reads 0 does not take: let the clock start.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        player->Preload();
        source = engine.CreateNode("Speaker")->AddComponent<AudioSource>();
        source->clip = {"tone"};
        source->playOnCreate = false;
    }
    void Frame() {
        engine.Tick();
        player->Sync();
    }
    Engine engine{test::EngineBuilder().Options()};
    fs::path assets;
    std::unique_ptr<AudioPlayer> player;
    AudioSource* source = nullptr;
};

TEST_F(AudioMixer, ShippedClipLengthsReachTheEngine) {
    const AudioClip* tone = engine.Get<AudioClipLibrary>().Find("tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->length, 2.0f, 0.01f);
}

TEST_F(AudioMixer, ChannelsFollowPlayPauseStopAndLoop) {
    Frame();
    EXPECT_EQ(player->ChannelOf(*source), -1);
    source->Play();
    Frame();
    const int channel = player->ChannelOf(*source);
    ASSERT_GE(channel, AudioPlayer::kLoopChannels) << "a one-off sound takes a free channel";
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

    source->volume = 0.25f;
    Frame();
    EXPECT_EQ(Mix_Volume(channel, -1), 32);

    source->Pause();
    Frame();
    EXPECT_EQ(Mix_Paused(channel), 1);
    source->UnPause();
    Frame();
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_EQ(player->ChannelOf(*source), channel) << "unpausing goes on, it does not restart";

    source->Stop();
    Frame();
    EXPECT_EQ(player->ChannelOf(*source), -1);
    EXPECT_FALSE(Mix_Playing(channel));

    source->loop = true;
    source->Play();
    Frame();
    EXPECT_LT(player->ChannelOf(*source), AudioPlayer::kLoopChannels) << "music loops on its own channels";

    AudioListener::SetPause(engine, true);
    Frame();
    EXPECT_EQ(Mix_Paused(player->ChannelOf(*source)), 1);
    AudioListener::SetPause(engine, false);
    Frame();
    EXPECT_EQ(Mix_Paused(player->ChannelOf(*source)), 0);

    const int looping = player->ChannelOf(*source);
    engine.Destroy(&source->node());
    Frame();
    EXPECT_FALSE(Mix_Playing(looping)) << "a destroyed source falls silent";
}

TEST_F(AudioMixer, OneShotsPlayOnFreeChannelsAtTheirVolume) {
    Frame();
    const int before = Mix_Playing(-1);
    source->volume = 0.5f;
    source->PlayOneShot(AssetRef{"tone"}, 0.5f);
    source->PlayOneShot(AssetRef{"audio/tone"}, 1.0f);
    Frame();
    EXPECT_EQ(Mix_Playing(-1), before + 2);
    Frame();
    EXPECT_EQ(Mix_Playing(-1), before + 2) << "each one-shot plays once";
}

}  // namespace
}  // namespace zd
