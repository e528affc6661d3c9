/*
 * Clamps, interpolates, wraps and rounds plain numbers without keeping any state. The angle
 * functions stack: Repeat wraps a difference into one turn, DeltaAngle folds that onto the shorter
 * arc, and LerpAngle and MoveTowardsAngle apply it to the unwrapped start. The integer roundings
 * round as floats first and then convert through SaturateToInt.
 */
#include "platform/math/Scalar.h"

#include <cmath>
#include <limits>

namespace zd {

namespace {

int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable as a float; INT_MAX is not.
    constexpr float kLimit = 2147483648.0f;
    if (f >= kLimit) return std::numeric_limits<int>::max();
    // -2^31 is itself a valid int, so this bound is strict where the upper one is not.
    if (f < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

}  // namespace

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Works for a > b too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which folds to -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given, not as current + delta: 350 toward 10 gives 10
    // with a maxDelta of 30, but 355 with 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // t slightly below a multiple of length rounds up to length itself; the
    // wrapped equivalent is 0. Adding 0 also turns -0 into +0.
    if (r >= length || r < 0.0f) r = 0.0f;
    return r + 0.0f;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // One full bounce spans twice the length: for length 3, t = 4 stays 4 and gives 3 - |4 - 3| =
    // 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    // The floor keeps the tolerance above zero, so two zeros still pass the strict comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

// nearbyint follows the current rounding mode; the engine never changes it from
// the default round-to-nearest-even.
float Round(float f) {
    return std::nearbyint(f);
}
float Floor(float f) {
    return std::floor(f);
}
float Ceil(float f) {
    return std::ceil(f);
}

int RoundToInt(float f) {
    return SaturateToInt(std::nearbyint(f));
}
int FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}
int CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

}  // namespace zd
