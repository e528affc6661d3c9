/*
 * Measures real frame time on the steady clock, which a change of the system's date or time cannot
 * turn backwards.
 */
#include "platform/core/Time.h"

#include <chrono>

namespace zd {

double RealClock::Advance() {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    // A negative last_ marks the first call, which has no earlier sample to subtract.
    const double dt = last_ < 0 ? 0.0 : static_cast<double>(now - last_) * 1e-9;
    last_ = now;
    return dt;
}

}  // namespace zd
