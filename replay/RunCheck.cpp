/*
 * Boils a run's state down to a 64-bit hash and the score, so two runs can be compared at a given
 * frame. The floats go in as raw bytes with no tolerance: even 0.0 and -0.0 count as different.
 */
#include "replay/RunCheck.h"

#include <cstdio>
#include <string>

#include "drive/DriveCommon.h"
#include "drive/Manager_Game.h"
#include "platform/core/Engine.h"

namespace {

class Fnv1a {
  public:
    void Mix(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    std::uint64_t hash = 14695981039346656037ull;
};

}  // namespace

RunCheck RunChecker::Now() {
    // A car that is still held but switched off is looked up again too.
    if (!car_ || !car_->activeInHierarchy()) car_ = engine_.FindWithTag(kCarTag);
    if (!game_) game_ = engine_.FindComponent<Manager_Game>();
    Fnv1a h;
    if (const zd::Node* car = car_.get()) {
        const glm::vec3 p = car->position();
        const glm::quat r = car->rotation();
        const float pose[] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w};
        h.Mix(pose, sizeof pose);
    } else {
        const unsigned char none[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        h.Mix(none, sizeof none);
    }
    RunCheck check;
    check.score = game_ ? game_->score : 0;
    h.Mix(&check.score, sizeof check.score);
    check.hash = h.hash;
    return check;
}

std::string HashText(std::uint64_t hash) {
    // Sixteen hex digits and the closing zero take 17 of the 20 bytes; leading zeros are kept, so
    // the text has a fixed width.
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}
