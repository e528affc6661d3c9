#pragma once
// The frame's clock, sampled once per frame so that everything in a frame
// sees the same time. Fixed steps are counted in integer ticks, and fixed
// time is derived from the count (steps x fixedDeltaTime), never summed.

#include <cstdint>

namespace zd {

struct Time {
    float deltaTime = 0.0f;                // scaled seconds of this frame (fixedDeltaTime inside fixed steps)
    float unscaledDeltaTime = 0.0f;        // real seconds of this frame, capped at maximumDeltaTime
    float time = 0.0f;                     // scaled seconds since start (fixed time inside fixed steps)
    float unscaledTime = 0.0f;             // real seconds since start, as sampled at frame start
    float realtimeSinceStartup = 0.0f;     // real seconds since start
    float fixedDeltaTime = 0.02f;          // scaled seconds per fixed step
    float fixedTime = 0.0f;                // scaled seconds at the latest fixed step
    float timeScale = 1.0f;                // 0 freezes scaled time, fixed steps and scaled waits
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on a frame's real time
    int frameCount = 0;                    // frames begun since start
    std::int64_t fixedStepCount = 0;       // fixed steps since start
    bool inFixedStep = false;              // true while OnPhysicsStep and physics run
};

// Where frame times come from: the wall clock, or a fixed step for tests,
// benchmarks and deterministic runs.
class Clock {
  public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call returns 0).
    virtual double Advance() = 0;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
    double Advance() override { return step_; }  // a full step from the first frame on
    void SetStep(double step) { step_ = step; }

  private:
    double step_;
};

class RealClock final : public Clock {
  public:
    double Advance() override;

  private:
    std::int64_t last_ = -1;
};

}  // namespace zd
