#include "platform/core/KeyTilt.h"

#include <algorithm>
#include <cmath>

namespace zd {

void KeyTilt::Step(bool left, bool right, float seconds) {
    const float target = (right ? settings_.maxTilt : 0.0f) - (left ? settings_.maxTilt : 0.0f);
    float remaining = std::max(0.0f, seconds);
    // Back towards level (or a smaller tilt on the same side) at the return rate.
    if (tilt_ != 0.0f && (target - tilt_) * tilt_ < 0.0f) {
        const float goal = target * tilt_ > 0.0f ? target : 0.0f;
        const float rate = std::max(0.0f, settings_.returnPerSecond);
        const float distance = std::abs(tilt_ - goal);
        if (rate * remaining < distance) {
            tilt_ -= std::copysign(rate * remaining, tilt_);
            return;
        }
        tilt_ = goal;
        remaining -= rate > 0.0f ? distance / rate : remaining;
    }
    // Then out towards the held key's tilt at the ramp rate.
    const float step = std::max(0.0f, settings_.rampPerSecond) * remaining;
    tilt_ = tilt_ < target ? std::min(target, tilt_ + step) : std::max(target, tilt_ - step);
}

glm::vec3 KeyTilt::acceleration() const {
    return {tilt_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - tilt_ * tilt_))};
}

}  // namespace zd
