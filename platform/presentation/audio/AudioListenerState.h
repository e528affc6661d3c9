#pragma once
// The engine-wide audio state: the listener's volume and pause, and a record
// of the one-shots played, newest last (the oldest are dropped past a cap
// so that a long run does not grow it without end).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/EngineExtension.h"
#include "platform/core/Object.h"

namespace zd {

class Engine;

struct OneShotRecord {
    std::string clip;          // asset name of the clip
    float volumeScale = 1.0f;  // as passed to PlayOneShot
    float volume = 1.0f;       // what is heard: source volume x scale x listener volume, 0 when muted
    ObjectId source;           // the AudioSource that played it
    int frame = 0;             // the frame it was played in
};

class AudioListenerState final : public EngineExtension {
  public:
    static constexpr std::size_t kMaxOneShots = 256;

    // The record's room is taken at once, so playing one-shots never allocates.
    explicit AudioListenerState(Engine&) { oneShots_.reserve(kMaxOneShots); }

    float volume = 1.0f;  // master volume, [0, 1], default 1
    bool pause = false;   // freezes every source that does not ignore it

    const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
    std::size_t oneShotCount() const { return total_; }  // including those dropped from the record
    void ClearOneShots() { oneShots_.clear(); }
    void RecordOneShot(OneShotRecord record);

  private:
    std::vector<OneShotRecord> oneShots_;
    std::size_t total_ = 0;
};

}  // namespace zd
