/*
 * Condenses the played runs into pacing figures per skill. GroupBySkill pairs jobs with results
 * and splits them by skill, Pace works out the score figures of one such group, and Careers
 * simulates saving up for the cars by drawing from the same group. Scores and seconds stay
 * parallel throughout, since a drawn index must give a run's score together with its own driving
 * time.
 */
#include "lab/Pacing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "drive/CarUnlocks.h"
#include "drive/RunScoring.h"
#include "platform/services/Random.h"

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At p 100 the rank is already the last index, so the upper neighbour must not go past it.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

std::vector<SkillRuns> GroupBySkill(const std::vector<LabJob>& jobs,
                                    const std::vector<LabRunResult>& results) {
    std::vector<SkillRuns> groups;
    for (std::size_t i = 0; i < jobs.size() && i < results.size(); ++i) {
        if (!results[i].error.empty()) continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const SkillRuns& g) { return g.skill == jobs[i].skill; });
        if (it == groups.end()) {
            groups.push_back({jobs[i].skill, {}, {}, 0});
            // push_back may have moved the storage, so the iterator is taken anew.
            it = groups.end() - 1;
        }
        it->scores.push_back(results[i].score);
        it->seconds.push_back(results[i].seconds);
        if (results[i].crashed) ++it->crashed;
    }
    return groups;
}

namespace {

// Careers drawn from the runs, banking each run's score plus `bonus`.
std::vector<UnlockPace> Careers(const SkillRuns& runs, int bonus, int careers, std::uint32_t seed) {
    std::vector<UnlockPace> paces(kCarUnlocks.size());
    const int n = static_cast<int>(runs.scores.size());
    const bool scores =
        std::any_of(runs.scores.begin(), runs.scores.end(), [&](int s) { return s + bonus > 0; });
    // Without a run that adds to the balance the loop below could go on for ever; the paces go
    // back empty, meaning the cars never unlock.
    if (n == 0 || !scores) return paces;
    int highest = 0;
    for (const CarUnlock& car : kCarUnlocks) highest = std::max(highest, car.bound);

    std::vector<double> sumRuns(kCarUnlocks.size(), 0.0), sumMinutes(kCarUnlocks.size(), 0.0);
    zd::Random draw(seed);
    for (int c = 0; c < careers; ++c) {
        long long balance = 0;
        double minutes = 0.0;
        long long played = 0;
        std::vector<bool> reached(kCarUnlocks.size(), false);
        while (balance <= highest) {
            const auto pick = static_cast<std::size_t>(draw.Range(0, n));
            balance += runs.scores[pick] + bonus;
            minutes += runs.seconds[pick] / 60.0;
            ++played;
            // One run can carry the balance past several bounds, so all cars are checked after
            // each.
            for (std::size_t k = 0; k < kCarUnlocks.size(); ++k)
                if (!reached[k] && balance > kCarUnlocks[k].bound) {
                    reached[k] = true;
                    sumRuns[k] += static_cast<double>(played);
                    sumMinutes[k] += minutes;
                }
        }
    }
    // Each career ends above the highest bound and so has reached every car, which makes careers
    // the right divisor for all sums.
    for (std::size_t k = 0; k < kCarUnlocks.size(); ++k) {
        paces[k].runs = sumRuns[k] / careers;
        paces[k].minutes = sumMinutes[k] / careers;
    }
    return paces;
}

}  // namespace

SkillPacing Pace(const SkillRuns& runs, int careers, std::uint32_t seed) {
    SkillPacing p;
    p.skill = runs.skill;
    p.runs = static_cast<int>(runs.scores.size());
    p.crashed = runs.crashed;
    const std::vector<double> scores(runs.scores.begin(), runs.scores.end());
    p.p10 = Percentile(scores, 10.0);
    p.median = Percentile(scores, 50.0);
    p.p90 = Percentile(scores, 90.0);
    if (!scores.empty()) {
        p.meanScore = std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size());
        p.meanSeconds = std::accumulate(runs.seconds.begin(), runs.seconds.end(), 0.0) /
                        static_cast<double>(runs.seconds.size());
    }
    p.unlocks = Careers(runs, 0, careers, seed);
    p.unlocksHeadStart = Careers(runs, kHeadStartPasses * kPointsPerPass, careers, seed);
    return p;
}
