#pragma once
// How a drive run scores, which the game (Manager_Game) plays by and the
// tools that study its pacing read: points per traffic car passed and the
// rewarded head start. The car unlocks are in CarUnlocks.h.

// Points for each traffic car passed.
inline constexpr int kPointsPerPass = 10;
// Passes granted at the start of a run after a rewarded video (500 points).
inline constexpr int kHeadStartPasses = 50;
