#pragma once
// Plays what the scene's audio sources say is playing, with SDL2_mixer.
// After each engine frame it brings the mixer in line with every source:
// a source that started (or restarted) gets a channel, looping ones on the
// channels kept for music, others on free ones; pausing, unpausing and
// stopping follow; each channel's volume is the source's volume times the
// listener volume (0 when muted); the one-shots recorded since the last
// frame play on free channels. Clips are loaded once by asset name, and the
// lengths of the shipped clips are told to the engine's clip library so the
// headless sources end when the sound does. A looping source that starts
// with a pitch other than 1 follows its pitch as it moves, on a pair of loop
// channels (see PitchBank); other sources play at their clip's own pitch.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/desktop/PitchBank.h"

struct Mix_Chunk;

namespace zd {

class AudioSource;
class Engine;

class AudioPlayer {
  public:
    static constexpr int kChannels = 32;
    static constexpr int kLoopChannels = 6;  // channels 0..5: looping sources (music, a pitched drone's pair)

    // Opens the audio device; ok() is false (and the game runs silent) when none opens.
    AudioPlayer(Engine& engine, std::filesystem::path assets);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool ok() const { return open_; }
    const std::string& error() const { return error_; }
    // Loads every clip under the assets' audio folder and registers its length.
    void Preload();
    // After each engine frame.
    void Sync();
    // The application is paused (or resumed): everything holds (or goes on).
    void SetSuspended(bool suspended);

    // The clip for an asset name, loaded on first use; null when missing.
    Mix_Chunk* Clip(std::string_view name);
    // The channel a source plays on (the first of a pitched pair), or -1.
    int ChannelOf(const AudioSource& source) const;
    int sampleRate() const { return frequency_; }
    int outputChannels() const { return channelsOut_; }

  private:
    struct Voice {
        int channel = -1;
        std::string clip;  // the clip the channel plays
        float lastTime = 0.0f;
        bool paused = false;
        bool seen = false;
        // A pitched loop: the second channel of its pair, and the bank step each channel plays.
        PitchBank* bank = nullptr;
        int channel2 = -1;
        int steps[2] = {-1, -1};
    };
    void SyncSource(const AudioSource& source, Voice& voice);
    int Start(Mix_Chunk* chunk, bool loop, std::uint64_t owner);
    bool StartPitched(Mix_Chunk* chunk, float pitch, Voice& voice, std::uint64_t owner);
    void SetPaused(Voice& voice, bool paused);
    void SetVolume(const AudioSource& source, Voice& voice);
    PitchBank* BankOf(Mix_Chunk* chunk);
    bool Owns(const Voice& voice, std::uint64_t key) const;
    void Release(Voice& voice, std::uint64_t key);
    float LengthOf(Mix_Chunk* chunk) const;

    Engine& engine_;
    std::filesystem::path assets_;
    bool open_ = false;
    bool suspended_ = false;
    std::string error_;
    int frequency_ = 0;
    int channelsOut_ = 0;
    int bytesPerSample_ = 2;
    std::map<std::string, Mix_Chunk*, std::less<>>
        clips_;                       // by every name it answers to; null: missing (reported once)
    std::vector<Mix_Chunk*> loaded_;  // owned, each once
    std::map<const Mix_Chunk*, std::unique_ptr<PitchBank>> banks_;  // by clip, made on first need
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::uint64_t owners_[kChannels] = {};  // the source key each channel plays for, 0 for one-shots
    std::size_t oneShotsSeen_ = 0;
    std::vector<const AudioSource*> sources_;
};

}  // namespace zd
