#pragma once
// What the lab's runs say about the game's pacing, per skill: the spread of
// scores, and how many runs and minutes of driving it takes, from an empty
// balance, until each lockable car unlocks (without and with the rewarded
// head start every run).
//
// The expected runs and minutes come from careers made of the skill's own
// runs: each career draws runs at random (with replacement, from a fixed
// seed) and banks their scores as the game does, until the balance has
// passed every car's bound; the figures are the means over the careers.

#include <cstdint>
#include <optional>
#include <vector>

#include "lab/LabRun.h"

// One skill's runs as the pacing reads them.
struct SkillRuns {
    float skill = 0.0f;
    std::vector<int> scores;      // each run's score (no head start)
    std::vector<double> seconds;  // each run's game seconds driven, in the same order
    int crashed = 0;              // runs that ended in a crash (the rest met the time limit)
};

// When a car unlocks on average; nothing when the skill's runs never score.
struct UnlockPace {
    std::optional<double> runs;     // expected runs, counting the run that passes the bound
    std::optional<double> minutes;  // expected minutes of driving, that run included
};

struct SkillPacing {
    float skill = 0.0f;
    int runs = 0;
    int crashed = 0;
    double p10 = 0.0, median = 0.0, p90 = 0.0;  // score percentiles
    double meanScore = 0.0;
    double meanSeconds = 0.0;
    std::vector<UnlockPace> unlocks;           // one per car of kCarUnlocks, in its order
    std::vector<UnlockPace> unlocksHeadStart;  // the same, every run with the head start
};

// The p-th percentile (0..100) of `values`, linear between the closest ranks.
double Percentile(std::vector<double> values, double p);

// Groups the results by the jobs' skills, in the order the skills first appear.
std::vector<SkillRuns> GroupBySkill(const std::vector<LabJob>& jobs,
                                    const std::vector<LabRunResult>& results);

// `careers` careers per skill, drawn from `seed`.
SkillPacing Pace(const SkillRuns& runs, int careers = 1000, std::uint32_t seed = 1);
