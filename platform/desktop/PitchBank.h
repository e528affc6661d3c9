#pragma once
// A looping clip at many pitches, for sources whose pitch moves (an engine's
// drone): the clip, as the mixer holds it, resampled with SDL's audio
// streams into loops a semitone apart from kMinPitch to kMaxPitch, each made
// the first time it is needed. A pitch in between sounds as the two loops
// either side of it, each at its share (At). The resampler is fed the clip
// with its own end before it and its start after it, and the loop is cut
// from the clip's part of the output, so that it joins up without a click.

#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace zd {

class PitchBank {
  public:
    static constexpr int kStepsPerOctave = 12;
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 2.5f;

    // For `clip` (frames of `channels` signed 16-bit samples at `rate`), which must outlive the bank.
    PitchBank(const Mix_Chunk& clip, int rate, int channels);
    ~PitchBank();
    PitchBank(const PitchBank&) = delete;
    PitchBank& operator=(const PitchBank&) = delete;

    int steps() const { return static_cast<int>(loops_.size()); }
    float PitchOf(int step) const;
    // The loop of one step, made now if it is not yet; null when SDL cannot
    // resample the clip. Owned by the bank.
    Mix_Chunk* Chunk(int step);

    // The two steps either side of `pitch` (clamped into the bank's range)
    // and the share of the upper one, [0, 1].
    struct Blend {
        int low = 0;
        int high = 0;
        float upper = 0.0f;
    };
    Blend At(float pitch) const;

  private:
    struct Loop {
        std::vector<std::uint8_t> samples;  // as the mixer plays them
        Mix_Chunk* chunk = nullptr;
        bool tried = false;
    };
    const Mix_Chunk& clip_;
    int rate_;
    int channels_;
    std::vector<Loop> loops_;
};

}  // namespace zd
