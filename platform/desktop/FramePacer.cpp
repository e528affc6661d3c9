/*
 * Paces frames against a running deadline in performance-counter ticks and measures the achieved
 * rate over windows of at least one second.
 */
#include "platform/desktop/FramePacer.h"

#include <SDL2/SDL.h>

namespace zd {

FramePacer::FramePacer(int maxFramesPerSecond) {
    if (maxFramesPerSecond > 0)
        period_ = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(maxFramesPerSecond);
}

void FramePacer::Reset() {
    next_ = 0;
    windowStart_ = 0;
    windowFrames_ = 0;
}

// Deadlines advance by whole periods from the last one, so small oversleeps do not add up. More
// than one period late, the schedule restarts from now.
void FramePacer::EndFrame() {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (period_ > 0) {
        if (next_ == 0 || now > next_ + period_)
            next_ = now;  // first frame, or far behind: no catch-up burst
        next_ += period_;
        // Sleep in whole milliseconds while more than 2 ms remain, then yield.
        while (now < next_) {
            const std::uint64_t left = next_ - now;
            // Sleeping a millisecond short leaves room for a late wake-up: with 10.5 ms left it
            // asks for 9.
            if (left * 1000 > 2 * freq)
                SDL_Delay(static_cast<Uint32>(left * 1000 / freq) - 1);
            else
                SDL_Delay(0);
            now = SDL_GetPerformanceCounter();
        }
    }
    // Zero marks a window not yet started.
    if (windowStart_ == 0) windowStart_ = now;
    ++windowFrames_;
    if (now - windowStart_ >= freq) {
        measured_ = static_cast<float>(static_cast<double>(windowFrames_) * static_cast<double>(freq) /
                                       static_cast<double>(now - windowStart_));
        windowStart_ = now;
        windowFrames_ = 0;
    }
}

}  // namespace zd
