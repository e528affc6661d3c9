#include "platform/desktop/PitchBank.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace zd {

namespace {

// Frames of the clip's end put before it and of its start after it: more
// than the resampler reaches either side of a frame.
constexpr int kWrapFrames = 1024;

// The clip resampled as if it had been recorded at `pitch` x `rate`, as one
// loop; empty on failure.
std::vector<std::uint8_t> Resampled(const Mix_Chunk& clip, int rate, int channels, float pitch) {
    const int frameBytes = channels * static_cast<int>(sizeof(std::int16_t));
    const int frames = static_cast<int>(clip.alen) / frameBytes;
    if (frames <= 0) return {};
    const int wrap = std::min(kWrapFrames, frames);
    const int from = static_cast<int>(std::lround(static_cast<double>(rate) * pitch));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), from,
                                                 AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    if (!stream) return {};
    const Uint8* samples = clip.abuf;
    const int wrapBytes = wrap * frameBytes;
    const int clipBytes = frames * frameBytes;
    bool fed = SDL_AudioStreamPut(stream, samples + clipBytes - wrapBytes, wrapBytes) == 0 &&
               SDL_AudioStreamPut(stream, samples, clipBytes) == 0 &&
               SDL_AudioStreamPut(stream, samples, wrapBytes) == 0;
    std::vector<std::uint8_t> out;
    if (fed && SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    // The clip's part: output frames [W / p, (W + N) / p), whatever delay the
    // resampler adds, since both ends shift by the same amount.
    const double scale = static_cast<double>(rate) / static_cast<double>(from);
    const auto frame = static_cast<std::size_t>(frameBytes);
    const auto begin = static_cast<std::size_t>(std::lround(wrap * scale)) * frame;
    const auto end = static_cast<std::size_t>(std::lround((wrap + frames) * scale)) * frame;
    if (end > out.size() || begin >= end) return {};
    return {out.begin() + static_cast<std::ptrdiff_t>(begin), out.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

PitchBank::PitchBank(const Mix_Chunk& clip, int rate, int channels)
    : clip_(clip), rate_(rate), channels_(channels) {
    const float octaves = std::log2(kMaxPitch / kMinPitch);
    loops_.resize(static_cast<std::size_t>(std::ceil(octaves * kStepsPerOctave - 1e-4f)) + 1);
}

PitchBank::~PitchBank() {
    // The loops' samples belong to the bank; freeing a chunk made from them leaves them be.
    for (Loop& loop : loops_)
        if (loop.chunk) Mix_FreeChunk(loop.chunk);
}

float PitchBank::PitchOf(int step) const {
    return kMinPitch * std::exp2(static_cast<float>(step) / kStepsPerOctave);
}

Mix_Chunk* PitchBank::Chunk(int step) {
    if (step < 0 || step >= steps()) return nullptr;
    Loop& loop = loops_[static_cast<std::size_t>(step)];
    if (!loop.tried) {
        loop.tried = true;
        loop.samples = Resampled(clip_, rate_, channels_, PitchOf(step));
        if (!loop.samples.empty())
            loop.chunk = Mix_QuickLoad_RAW(loop.samples.data(), static_cast<Uint32>(loop.samples.size()));
    }
    return loop.chunk;
}

PitchBank::Blend PitchBank::At(float pitch) const {
    Blend b;
    const float last = static_cast<float>(steps() - 1);
    const float at = std::clamp(std::log2(std::max(pitch, 1e-3f) / kMinPitch) * kStepsPerOctave, 0.0f, last);
    b.low = static_cast<int>(std::floor(at));
    b.high = std::min(b.low + 1, steps() - 1);
    b.upper = b.high == b.low ? 0.0f : at - static_cast<float>(b.low);
    return b;
}

}  // namespace zd
