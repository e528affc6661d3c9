#pragma once

// Scalar helpers for gameplay code: clamps and interpolations that tolerate
// bad designer data, angle arithmetic on the shorter arc, and rounding with
// halves to even. Angles are in degrees unless a name says otherwise.

#include <limits>

namespace zd {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// Smallest positive float (a denormal), used as the floor of Approximately's tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// Unlike std::clamp this is defined for min > max (the min test wins), so bad
// designer data cannot trip undefined behaviour.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
// Where value sits between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Interpolates along the shorter arc. The result is not wrapped: 350 -> 10 at
// t = 0.5 gives 360.
float LerpAngle(float a, float b, float t);
// Signed shortest difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);

// Steps current toward target by at most maxDelta without overshooting; a
// negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);
// MoveTowards along the shorter arc; lands exactly on target when within reach.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Wraps t into [0, length). Strictly below length even when float rounding of
// a tiny negative t would land on length. Returns 0 for length <= 0.
float Repeat(float t, float length);
// Bounces t between 0 and length. Returns 0 for length <= 0.
float PingPong(float t, float length);

// Relative comparison with a tolerance of 1e-6 of the larger magnitude.
bool Approximately(float a, float b);
// 1 for zero (either sign) and positive values, -1 for negatives.
float Sign(float f);

// Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
float Round(float f);
float Floor(float f);
float Ceil(float f);
// The *ToInt forms saturate at the int range and map NaN to 0 instead of
// invoking undefined behaviour on the conversion.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

}  // namespace zd
