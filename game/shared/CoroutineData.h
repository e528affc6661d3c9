#pragma once
// The timing record of a pausable timed routine: when its current wait began
// and how long it still has to wait. On pause the owner stops the routine and
// calls CalcuateNewDuration; on resume it starts the routine again, which sets
// startTime and waits the remaining duration.

namespace Corvane::Game {

struct CoroutineData {
    float startTime = 0.0f;  // game time (s) at which the current wait began
    float duration = 0.0f;   // seconds still to wait

    // Takes the time waited since startTime off the remaining duration.
    void CalcuateNewDuration(float currentTime) { duration -= currentTime - startTime; }
};

}  // namespace Corvane::Game
