#pragma once
// Caps the frame rate where swapping does not wait for the display (no
// vsync, the offscreen driver, a virtual X server), so an idle menu does not
// spin a core. With working vsync the swap has already waited and the pacer
// sleeps for nothing.

#include <cstdint>

namespace zd {

class FramePacer {
  public:
    // 0 frames per second: no cap.
    explicit FramePacer(int maxFramesPerSecond);
    // Call once per frame after presenting it; sleeps out the rest of the frame.
    void EndFrame();
    // Forget the schedule (after a pause, so the next frame does not rush).
    void Reset();
    // Frames per second over the last completed second, 0 until one completes.
    float measuredFramesPerSecond() const { return measured_; }

  private:
    std::uint64_t period_ = 0;  // performance-counter ticks per frame, 0 for no cap
    std::uint64_t next_ = 0;    // when the next frame may start
    std::uint64_t windowStart_ = 0;
    int windowFrames_ = 0;
    float measured_ = 0.0f;
};

}  // namespace zd
