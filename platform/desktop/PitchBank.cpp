#include "platform/desktop/PitchBank.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace zd {

namespace {

// The clip resampled as if it had been recorded at `pitch` x `rate`; empty on failure.
std::vector<std::uint8_t> Resampled(const Mix_Chunk& clip, int rate, int channels, float pitch) {
    const int frameBytes = channels * static_cast<int>(sizeof(std::int16_t));
    const int frames = static_cast<int>(clip.alen) / frameBytes;
    if (frames <= 0) return {};
    const int from = static_cast<int>(std::lround(static_cast<double>(rate) * pitch));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), from,
                                                 AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    if (!stream) return {};
    bool fed = true;
    for (int copy = 0; copy < 3 && fed; ++copy)
        fed = SDL_AudioStreamPut(stream, clip.abuf, static_cast<int>(clip.alen)) == 0;
    std::vector<std::uint8_t> out;
    if (fed && SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    // The middle copy: output frames [N / p, 2N / p), whatever delay the
    // resampler adds, since both ends shift by the same amount.
    const double scale = static_cast<double>(rate) / static_cast<double>(from);
    const auto begin =
        static_cast<std::size_t>(std::lround(frames * scale)) * static_cast<std::size_t>(frameBytes);
    const auto end =
        static_cast<std::size_t>(std::lround(2.0 * frames * scale)) * static_cast<std::size_t>(frameBytes);
    if (end > out.size() || begin >= end) return {};
    return {out.begin() + static_cast<std::ptrdiff_t>(begin), out.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

PitchBank::PitchBank(const Mix_Chunk& clip, int rate, int channels) {
    const int count =
        static_cast<int>(std::ceil(std::log2(kMaxPitch / kMinPitch) * kStepsPerOctave - 1e-4)) + 1;
    samples_.reserve(static_cast<std::size_t>(count));
    for (int step = 0; step < count; ++step) {
        samples_.push_back(Resampled(clip, rate, channels, PitchOf(step)));
        if (samples_.back().empty()) {
            samples_.clear();
            return;
        }
    }
    for (auto& loop : samples_) {
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(loop.data(), static_cast<Uint32>(loop.size()));
        if (!chunk) {
            for (Mix_Chunk* made : chunks_) Mix_FreeChunk(made);
            chunks_.clear();
            return;
        }
        chunks_.push_back(chunk);
    }
}

PitchBank::~PitchBank() {
    // The loops' samples belong to the bank; freeing a chunk made from them leaves them be.
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
}

float PitchBank::PitchOf(int step) const {
    return kMinPitch * std::exp2(static_cast<float>(step) / kStepsPerOctave);
}

PitchBank::Blend PitchBank::At(float pitch) const {
    Blend b;
    if (chunks_.empty()) return b;
    const float last = static_cast<float>(steps() - 1);
    const float at = std::clamp(std::log2(std::max(pitch, 1e-3f) / kMinPitch) * kStepsPerOctave, 0.0f, last);
    b.low = static_cast<int>(std::floor(at));
    b.high = std::min(b.low + 1, steps() - 1);
    b.upper = b.high == b.low ? 0.0f : at - static_cast<float>(b.low);
    return b;
}

}  // namespace zd
