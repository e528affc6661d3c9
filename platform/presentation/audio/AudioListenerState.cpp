/*
 * Appends one-shots to a record that drops its oldest entry at the cap, while total_ keeps
 * counting.
 */
#include "platform/presentation/audio/AudioListenerState.h"

namespace zd {

void AudioListenerState::RecordOneShot(OneShotRecord record) {
    ++total_;
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back(std::move(record));
}

}  // namespace zd
