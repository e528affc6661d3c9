// Sound as heard: levels recorded by SDL's disk audio driver, and the mixer
// following the sources' play, pause, stop and one-shots.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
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

// An assets folder with a full-scale 441 Hz tone of two seconds, and a tenth of a second of it.
fs::path ToneAssets() {
    const fs::path dir = fs::temp_directory_path() / ("zd_desktop_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir / "audio");
    std::vector<std::int16_t> samples(44100 * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(
            32767.0 * std::sin(2.0 * 3.14159265358979 * 441.0 * static_cast<double>(i) / 44100.0)));
    EXPECT_TRUE(WriteWav16(dir / "audio" / "tone.wav", 44100, 1, samples));
    // The same tone as a short loop: 44 whole periods.
    samples.resize(4400);
    EXPECT_TRUE(WriteWav16(dir / "audio" / "loop.wav", 44100, 1, samples));
    return dir;
}

// Loudness of one recording as fractions of full scale; both stay 0 when fewer than two samples
// are nonzero.
struct Levels {
    double peak = 0.0;
    double rms = 0.0;  // over the span between the first and last sound
};

// Signed 16-bit little-endian samples, both channels interleaved.
std::vector<std::int16_t> ReadRaw(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            static_cast<std::uint8_t>(bytes[2 * i]) |
            (static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * i + 1])) << 8));
    return samples;
}

// The left channel's frequency in Hz at 44.1 kHz, from its rising zero crossings.
double Frequency(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = 2; i + 1 < samples.size(); i += 2) {
        if (samples[i - 2] < 0 && samples[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * 44100.0 / (static_cast<double>(last - first) / 2.0);
}

Levels Measure(const std::vector<std::int16_t>& samples) {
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

// What one source sounds like: it plays for `ms` under SDL's disk audio
// driver, set up by `configure` (its clip, volume, pitch, the listener).
std::vector<std::int16_t> Heard(const fs::path& assets, const std::string& name, int ms,
                                const std::function<void(Engine&, AudioSource&)>& configure) {
    const fs::path raw = assets / (name + ".raw");
    fs::remove(raw);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        Engine engine(test::EngineBuilder().Options());
        auto* source = engine.CreateNode("Speaker")->AddComponent<AudioSource>();
        source->playOnCreate = false;
        configure(engine, *source);
        AudioPlayer player(engine, assets);
        EXPECT_TRUE(player.ok()) << player.error();
        EXPECT_EQ(player.outputChannels(), 2);
        source->Play();
        engine.Tick();
        player.Sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return ReadRaw(raw);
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
        const Levels l =
            Measure(Heard(assets, "out" + std::to_string(n++), 350, [&](Engine& engine, AudioSource& source) {
                source.clip = {"tone"};
                source.volume = c.volume;
                source.mute = c.mute;
                AudioListener::SetVolume(engine, c.listener);
            }));
        if (c.expected == 0.0) {
            EXPECT_EQ(l.peak, 0.0) << "silent";
        } else {
            EXPECT_NEAR(l.peak, c.expected, 0.02 * c.expected);
            EXPECT_NEAR(l.rms, c.expected / std::sqrt(2.0), 0.02 * c.expected / std::sqrt(2.0));
        }
    }
}

// A looping source started off pitch 1 is heard at its pitch, on a step of
// the resampled loops or blended between two (0.75); at pitch 1 it plays the
// clip as it is.
TEST(AudioPitch, ALoopingSourceSoundsAtItsPitch) {
    const fs::path assets = ToneAssets();
    int n = 0;
    for (const float pitch : {1.0f, 2.0f, 0.75f}) {
        SCOPED_TRACE(pitch);
        const auto heard =
            Heard(assets, "pitch" + std::to_string(n++), 200, [&](Engine&, AudioSource& source) {
                source.clip = {"loop"};
                source.loop = true;
                source.pitch = pitch;
            });
        EXPECT_NEAR(Frequency(heard), 441.0 * pitch, 0.01 * 441.0 * pitch);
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

// Nothing is played here: after SetUp's Preload the library already knows the length, 88200
// samples / 44100 = 2 seconds.
TEST_F(AudioMixer, ShippedClipLengthsReachTheEngine) {
    const AudioClip* tone = engine.Get<AudioClipLibrary>().Find("tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->length, 2.0f, 0.01f);
}

// Walks a single source through its states, so each check depends on the steps before it.
TEST_F(AudioMixer, ChannelsFollowPlayPauseStopAndLoop) {
    Frame();
    // -1 means that the source holds no channel.
    EXPECT_EQ(player->ChannelOf(*source), -1);
    source->Play();
    Frame();
    const int channel = player->ChannelOf(*source);
    ASSERT_GE(channel, AudioPlayer::kLoopChannels) << "a one-off sound takes a free channel";
    EXPECT_TRUE(Mix_Playing(channel));
    // A volume of -1 asks for the current value without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

    source->volume = 0.25f;
    Frame();
    // MIX_MAX_VOLUME is 128, and a quarter of it is 32.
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

    // The listener's pause reaches the channel although the source itself was not paused.
    AudioListener::SetPause(engine, true);
    Frame();
    EXPECT_EQ(Mix_Paused(player->ChannelOf(*source)), 1);
    AudioListener::SetPause(engine, false);
    Frame();
    EXPECT_EQ(Mix_Paused(player->ChannelOf(*source)), 0);

    // The channel number is taken now, since source must not be used once its node is destroyed.
    const int looping = player->ChannelOf(*source);
    engine.Destroy(&source->node());
    Frame();
    EXPECT_FALSE(Mix_Playing(looping)) << "a destroyed source falls silent";
}

// A pitched loop sounds on two loop channels (the two resampled loops around
// its pitch) that go on as the pitch moves and pause and stop together.
TEST_F(AudioMixer, APitchedLoopHoldsTwoLoopChannelsThatFollowItTogether) {
    auto loopChannels = [](int (*state)(int)) {
        int n = 0;
        for (int c = 0; c < AudioPlayer::kLoopChannels; ++c) n += state(c) ? 1 : 0;
        return n;
    };
    source->clip = {"loop"};
    source->loop = true;
    source->pitch = 0.8f;
    source->Play();
    Frame();
    EXPECT_EQ(loopChannels(Mix_Playing), 2);
    const int first = player->ChannelOf(*source);
    source->pitch = 1.3f;
    Frame();
    EXPECT_EQ(player->ChannelOf(*source), first) << "a new pitch goes on, it does not restart";
    EXPECT_EQ(loopChannels(Mix_Playing), 2);
    AudioListener::SetPause(engine, true);
    Frame();
    EXPECT_EQ(loopChannels(Mix_Paused), 2);
    AudioListener::SetPause(engine, false);
    Frame();
    EXPECT_EQ(loopChannels(Mix_Paused), 0);
    source->Stop();
    Frame();
    EXPECT_EQ(loopChannels(Mix_Playing), 0);
}

TEST_F(AudioMixer, OneShotsPlayOnFreeChannelsAtTheirVolume) {
    Frame();
    // With -1 Mix_Playing counts the playing channels, so the test checks the increase and not a
    // fixed number.
    const int before = Mix_Playing(-1);
    source->volume = 0.5f;
    source->PlayOneShot(AssetRef{"tone"}, 0.5f);
    // The clip is found with its folder in the name as well as without it.
    source->PlayOneShot(AssetRef{"audio/tone"}, 1.0f);
    Frame();
    EXPECT_EQ(Mix_Playing(-1), before + 2);
    // The two-second tones are still sounding, so starting them again would raise the count to
    // before + 4.
    Frame();
    EXPECT_EQ(Mix_Playing(-1), before + 2) << "each one-shot plays once";
}

}  // namespace
}  // namespace zd
