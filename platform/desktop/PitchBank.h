#pragma once
// A looping clip at many pitches, for sources whose pitch moves (an engine's
// drone): the clip, as the mixer holds it, resampled once with SDL's audio
// streams into loops a semitone apart from kMinPitch to kMaxPitch. A pitch in
// between sounds as the two loops either side of it, each at its share
// (Blend). Each loop is cut from the middle of three copies of the clip, so
// that the resampler's start and end do not reach it and it loops without a
// click.

#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace zd {

class PitchBank {
  public:
    static constexpr int kStepsPerOctave = 12;
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 2.5f;

    // Resamples `clip` (frames of `channels` signed 16-bit samples at `rate`).
    // Empty (ok() false) when SDL cannot convert it.
    PitchBank(const Mix_Chunk& clip, int rate, int channels);
    ~PitchBank();
    PitchBank(const PitchBank&) = delete;
    PitchBank& operator=(const PitchBank&) = delete;

    bool ok() const { return !chunks_.empty(); }
    int steps() const { return static_cast<int>(chunks_.size()); }
    float PitchOf(int step) const;
    // The loop of one step, owned by the bank.
    Mix_Chunk* Chunk(int step) const { return chunks_[static_cast<std::size_t>(step)]; }

    // The two steps either side of `pitch` (clamped into the bank's range)
    // and the share of the upper one, [0, 1].
    struct Blend {
        int low = 0;
        int high = 0;
        float upper = 0.0f;
    };
    Blend At(float pitch) const;

  private:
    std::vector<std::vector<std::uint8_t>> samples_;  // each step's loop, as the mixer plays it
    std::vector<Mix_Chunk*> chunks_;
};

}  // namespace zd
