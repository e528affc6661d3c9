/*
 * Mirrors the engine's audio sources onto mixer channels by comparing, at each Sync, what a source
 * reports with what its Voice last did. Sync gathers the sources, lets SyncSource start, pause or
 * release each one's voice, drops the voices whose source is gone and then plays the new
 * one-shots. Voices remember channel numbers, but owners_ decides whose a channel is, because the
 * mixer can hand it to another sound. Clips, their aliases and the pitch banks are cached until
 * destruction. If the device did not open, the public calls do nothing.
 */
#include "platform/desktop/AudioPlayer.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/desktop/SoundDecoder.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/core/Engine.h"
#include "platform/desktop/AssetPaths.h"
#include "platform/presentation/audio/AudioClipLibrary.h"
#include "platform/presentation/audio/AudioListenerState.h"
#include "platform/presentation/audio/AudioSource.h"

namespace zd {
namespace {

// The index fills the high half and the generation the low one: index 3, generation 2 gives
// 0x300000002. Two ids that share an index but not a generation so get separate voices.
std::uint64_t Key(const AudioSource& s) {
    const ObjectId id = s.Id();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// A looping source this close to pitch 1 when it starts plays its clip as it is.
constexpr float kPlainPitch = 0.005f;

// Maps 0..1 onto the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped
// first.
int MixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioPlayer::AudioPlayer(Engine& engine, std::filesystem::path assets)
    : engine_(engine), assets_(std::move(assets)) {
    sources_.reserve(64);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error_ = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may open with another format than the one asked for, and both clip lengths and
    // pitch banks depend on the real one.
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channelsOut_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kChannels);
    // Reserved channels are passed over when the mixer picks a channel itself, so one-shots cannot
    // use up the loop channels.
    Mix_ReserveChannels(kLoopChannels);
    open_ = true;
}

AudioPlayer::~AudioPlayer() {
    if (!open_) return;
    // Playback stops first because the mixer reads the sample memory that is freed next. The
    // chunks are freed from loaded_, not clips_, where several names can share one chunk and it
    // would be freed twice.
    Mix_HaltChannel(-1);
    banks_.clear();
    for (Mix_Chunk* chunk : loaded_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Bytes divided by bytes per second: at 44100 Hz, stereo, 16 bits, that is 176400 a second, so
// 352800 bytes last 2 seconds. A null chunk has length 0.
float AudioPlayer::LengthOf(Mix_Chunk* chunk) const {
    const int bytesPerSecond = frequency_ * channelsOut_ * bytesPerSample_;
    return chunk && bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond)
                                       : 0.0f;
}

Mix_Chunk* AudioPlayer::Clip(std::string_view name) {
    if (!open_ || name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string key(name);
    std::filesystem::path file = FindAsset(assets_, key, {".wav", ".ogg"});
    // The assets folder itself is tried first, then its audio folder, so a bare file name works
    // too.
    if (file.empty()) file = FindAsset(assets_ / "audio", key, {".wav", ".ogg"});
    Mix_Chunk* chunk = nullptr;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
        chunk = DecodeSound(bytes);
    }
    if (!chunk)
        engine_.log().Warning("Audio clip '" + key + "' not found or unreadable under " + assets_.string());
    else {
        loaded_.push_back(chunk);
        engine_.Get<AudioClipLibrary>().Register({key, LengthOf(chunk)});
    }
    // A failed load is stored as null as well, which spares the disk search when Sync asks again
    // each frame.
    clips_.emplace(std::move(key), chunk);
    return chunk;
}

void AudioPlayer::Preload() {
    if (!open_) return;
    std::error_code ec;
    const std::filesystem::path folder = assets_ / "audio";
    // With ec, a missing folder gives an empty loop rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        // Scenes may name a clip by file, by path under the assets or by stem.
        Mix_Chunk* chunk = Clip("audio/" + entry.path().filename().string());
        if (!chunk) continue;
        const float length = LengthOf(chunk);
        for (const std::string& alias :
             {"audio/" + entry.path().stem().string(), entry.path().stem().string()}) {
            // For "audio/a.ogg" the aliases are "audio/a" and "a", both sharing the one loaded
            // chunk. Assignment replaces an earlier entry, so of two files with the same stem the
            // one listed last answers to it.
            clips_[alias] = chunk;
            engine_.Get<AudioClipLibrary>().Register({alias, length});
        }
    }
}

// A pitched voice counts as owner only while it holds both channels of its pair.
bool AudioPlayer::Owns(const Voice& voice, std::uint64_t key) const {
    const bool first = voice.channel >= 0 && owners_[voice.channel] == key;
    return voice.bank ? first && voice.channel2 >= 0 && owners_[voice.channel2] == key : first;
}

void AudioPlayer::Release(Voice& voice, std::uint64_t key) {
    for (const int channel : {voice.channel, voice.channel2}) {
        // A channel that has since gone to another sound is left playing; only those still marked
        // with this key are halted. Calling this on an idle voice is harmless.
        if (channel < 0 || owners_[channel] != key) continue;
        Mix_HaltChannel(channel);
        owners_[channel] = 0;
    }
    voice.channel = -1;
    voice.channel2 = -1;
    voice.bank = nullptr;
    voice.steps[0] = voice.steps[1] = -1;
    voice.paused = false;
}

int AudioPlayer::Start(Mix_Chunk* chunk, bool loop, std::uint64_t owner) {
    int channel = -1;
    // Reserved channels have to be searched by hand. If none is free, channel stays -1 and the
    // mixer picks an unreserved one, so a loop can still play; the result is -1 when that fails
    // too.
    if (loop) {
        for (int c = 0; c < kLoopChannels && channel < 0; ++c)
            if (!Mix_Playing(c) && !Mix_Paused(c)) channel = c;
    }
    channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (channel >= 0 && channel < kChannels) owners_[channel] = owner;
    return channel;
}

PitchBank* AudioPlayer::BankOf(Mix_Chunk* chunk) {
    if (bytesPerSample_ != 2) return nullptr;  // the bank resamples 16-bit samples
    // Sources playing the same clip share one bank. The returned pointer stays valid while the map
    // keeps the bank, which is until the player is destroyed.
    auto it = banks_.find(chunk);
    if (it == banks_.end())
        it = banks_.emplace(chunk, std::make_unique<PitchBank>(*chunk, frequency_, channelsOut_)).first;
    return it->second.get();
}

bool AudioPlayer::StartPitched(Mix_Chunk* chunk, float pitch, Voice& voice, std::uint64_t owner) {
    PitchBank* bank = BankOf(chunk);
    if (!bank || !bank->Chunk(bank->At(pitch).low)) {
        engine_.log().Warning("Audio: a looping clip could not be resampled; it plays at its own pitch");
        return false;
    }
    // Both channels must be free and unclaimed before the voice is touched, so on false the caller
    // can fall back to a plain Start.
    int free[2] = {-1, -1};
    for (int c = 0, found = 0; c < kLoopChannels && found < 2; ++c)
        if (!Mix_Playing(c) && !Mix_Paused(c) && owners_[c] == 0) free[found++] = c;
    if (free[1] < 0) return false;
    voice.bank = bank;
    voice.channel = free[0];
    voice.channel2 = free[1];
    // Nothing plays yet: the steps of -1 make SetVolume start the loops, and the channels are
    // claimed at volume 0 until it sets their shares.
    voice.steps[0] = voice.steps[1] = -1;
    for (const int c : free) {
        Mix_Volume(c, 0);
        owners_[c] = owner;
    }
    return true;
}

void AudioPlayer::SetPaused(Voice& voice, bool paused) {
    // The early return keeps calls to the mixer down to real changes; voice.paused must therefore
    // match the state of the channels.
    if (paused == voice.paused) return;
    for (const int channel : {voice.channel, voice.channel2}) {
        if (channel < 0) continue;
        if (paused)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
    }
    voice.paused = paused;
}

void AudioPlayer::SetVolume(const AudioSource& s, Voice& voice) {
    const float volume = s.effectiveVolume();
    if (!voice.bank) {
        Mix_Volume(voice.channel, MixerVolume(volume));
        return;
    }
    // The two loops either side of the pitch. A channel whose loop is no
    // longer one of them takes the missing one, from its start: as the pitch
    // moves steadily it does so while it is the silent side of the blend.
    const PitchBank::Blend blend = voice.bank->At(s.pitch);
    const int channels[2] = {voice.channel, voice.channel2};
    for (const int step : {blend.low, blend.high}) {
        if (voice.steps[0] == step || voice.steps[1] == step) continue;
        // Picks the channel whose step is no longer wanted. With steps {4, 5} and a blend that
        // moves on to 5 and 6, step 5 stays where it is and channel 0 changes from 4 to 6.
        const int spare = voice.steps[0] != blend.low && voice.steps[0] != blend.high ? 0 : 1;
        voice.steps[spare] = step;
        if (Mix_Chunk* loop = voice.bank->Chunk(step)) {
            Mix_PlayChannel(channels[spare], loop, -1);
            // A newly started loop would sound even though its voice is paused.
            if (voice.paused) Mix_Pause(channels[spare]);
        } else {
            Mix_HaltChannel(channels[spare]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const int step = voice.steps[i];
        // The shares add up to the source's volume: with low 4, high 5 and upper 0.25, step 4 gets
        // 0.75 of it and step 5 gets 0.25. A channel on neither step is silent, like the unused
        // second one when low and high are the same.
        const float share = step == blend.high && blend.high != blend.low
                                ? blend.upper
                                : (step == blend.low ? 1.0f - blend.upper : 0.0f);
        Mix_Volume(channels[i], MixerVolume(volume * share));
    }
}

void AudioPlayer::SyncSource(const AudioSource& s, Voice& voice) {
    const std::uint64_t key = Key(s);
    if (voice.channel >= 0 && !Owns(voice, key)) voice.channel = -1;  // the mixer gave its channel away
    const AudioListenerState& listener = engine_.Get<AudioListenerState>();
    const bool held = listener.pause && !s.ignoreListenerPause;
    if (!s.isPlaying()) {
        // Pause keeps the time; Stop (and a clip's end) sets it back to 0.
        if (voice.channel >= 0 && s.time() > 0.0f && s.isActiveAndEnabled()) {
            SetPaused(voice, true);
        } else {
            Release(voice, key);
        }
        voice.lastTime = s.time();
        return;
    }
    // Playing: start it, or start it again when Play rewound it.
    const float dt = engine_.time().unscaledDeltaTime * s.pitch;
    // Where the source should be by now if it simply played on; a held source does not advance. A
    // loop wraps: with length 2, 1.95 plus 0.1 gives 0.05.
    float expected = voice.lastTime + (held ? 0.0f : dt);
    const float length = s.clipLength();
    if (s.loop && length > 0.0f) expected = std::fmod(expected, length);
    // A source counts as rewound when its time lags the expected one by more than 0.05 s, or by at
    // least 0.1 s for a loop of known length. A time of 0.02 where 5.02 was expected restarts the
    // clip. A paused voice is not tested.
    const bool rewound = voice.channel >= 0 && !voice.paused && s.time() + 0.05f < expected &&
                         !(s.loop && length > 0.0f && std::abs(s.time() - expected) < 0.1f);
    if (voice.channel < 0 || voice.clip != s.clip.name || rewound) {
        Release(voice, key);
        if (Mix_Chunk* chunk = Clip(s.clip.name)) {
            // Decided only at the start: a loop at pitch 1.004 plays plain and stays so until it
            // is started again, while one at 1.01 gets a pair. If no channel was found,
            // voice.channel stays -1 and the next Sync tries again.
            const bool pitched = s.loop && std::abs(s.pitch - 1.0f) > kPlainPitch;
            if (!pitched || !StartPitched(chunk, s.pitch, voice, key))
                voice.channel = Start(chunk, s.loop, key);
            voice.clip = s.clip.name;
        }
    }
    if (voice.channel >= 0) {
        // The pause state is set before the volume so that SetVolume also pauses any loop it
        // starts for a held voice.
        SetPaused(voice, held || suspended_);
        SetVolume(s, voice);
    }
    voice.lastTime = s.time();
}

void AudioPlayer::Sync() {
    if (!open_) return;
    sources_.clear();
    engine_.ForEachLiveNode([&](Node& n) {
        for (const auto& c : n.components())
            if (!c->destroyed())
                if (const auto* s = dynamic_cast<const AudioSource*>(c.get())) sources_.push_back(s);
    });
    for (const AudioSource* s : sources_) {
        Voice& v = voices_[Key(*s)];
        v.seen = true;
        SyncSource(*s, v);
    }
    // Voices not marked in this pass belong to sources that are gone; the mark is cleared on the
    // others for the next pass.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.seen) {
            Release(it->second, it->first);
            it = voices_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
    // One-shots recorded since the last frame (the record keeps the newest).
    const AudioListenerState& listener = engine_.Get<AudioListenerState>();
    const std::size_t total = listener.oneShotCount();
    // The inner min keeps the unsigned subtraction from wrapping if the count has dropped, giving
    // 0 new shots. The outer one limits it to what the record still holds: total 10, seen 7 and 2
    // records play 2.
    const std::size_t fresh = std::min(total - std::min(total, oneShotsSeen_), listener.oneShots().size());
    oneShotsSeen_ = total;
    const auto& record = listener.oneShots();
    for (std::size_t i = record.size() - fresh; i < record.size(); ++i) {
        const OneShotRecord& shot = record[i];
        if (shot.volume <= 0.0f) continue;
        if (Mix_Chunk* chunk = Clip(shot.clip)) {
            // Owner 0 ties the shot to no voice, so it plays to its end, and it also clears any
            // older claim on that channel.
            const int channel = Start(chunk, false, 0);
            if (channel >= 0) Mix_Volume(channel, MixerVolume(shot.volume));
        }
    }
}

void AudioPlayer::SetSuspended(bool suspended) {
    if (!open_ || suspended == suspended_) return;
    suspended_ = suspended;
    if (suspended) {
        // This halts one-shots too. The voices' paused flags are left alone, so that resuming can
        // tell which of them to pause again.
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
        // Sources that were paused on their own stay paused.
        for (auto& [key, v] : voices_)
            if (v.paused && Owns(v, key))
                for (const int channel : {v.channel, v.channel2})
                    if (channel >= 0) Mix_Pause(channel);
    }
}

int AudioPlayer::ChannelOf(const AudioSource& source) const {
    const auto it = voices_.find(Key(source));
    // Ownership is checked because the channel may have passed to another sound since the last
    // Sync.
    return it != voices_.end() && Owns(it->second, it->first) ? it->second.channel : -1;
}

}  // namespace zd
