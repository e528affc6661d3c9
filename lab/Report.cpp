/*
 * Turns results and pacing into the report: a CSV of runs, Markdown tables and two plots drawn by
 * gnuplot. The text functions write to a stream or return a string, while WritePlots writes its
 * own data files and script and then runs gnuplot as a child process. In the plots a skill is
 * known by its position in the list of runs, which sets its column, its data block and its colour,
 * so the files and the script must go through the skills in the same order.
 */
#include "lab/Report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numeric>
#include <ostream>
#include <sstream>

#include "drive/CarUnlocks.h"
#include "drive/RunScoring.h"

extern char** environ;

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// 120000 as "120,000".
std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that the places still to come do not shift. 1234567 gets a comma at
    // 4, then at 1, giving 1,234,567; 123 starts at 0 and gets none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (value < 0 ? "-" : "") + digits;
}

std::string SkillName(float skill) {
    return Fixed(static_cast<double>(skill), 2);
}

std::string Pace(const std::optional<double>& value, int decimals) {
    return value ? Fixed(*value, decimals) : "never";
}

// gnuplot's single-quoted string: a quote is written twice.
std::string Quoted(const std::filesystem::path& path) {
    // A folder named it's becomes 'it''s', which gnuplot reads back as one path.
    std::string text = "'";
    for (char c : path.string()) text += c == '\'' ? std::string("''") : std::string(1, c);
    return text + "'";
}

// The cars in the order their bounds are reached.
std::vector<std::size_t> CarsByBound() {
    // Sorts indices and leaves kCarUnlocks alone, as the unlock lists of SkillPacing are indexed
    // in that table's order.
    std::vector<std::size_t> order(kCarUnlocks.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [](std::size_t a, std::size_t b) { return kCarUnlocks[a].bound < kCarUnlocks[b].bound; });
    return order;
}

}  // namespace

void WriteRunsCsv(std::ostream& out, const std::vector<LabJob>& jobs,
                  const std::vector<LabRunResult>& results, const std::vector<float>& skillOrder) {
    // Positions are sorted instead of the jobs, so that each job keeps the result at the same
    // index.
    std::vector<std::size_t> order(std::min(jobs.size(), results.size()));
    std::iota(order.begin(), order.end(), 0);
    // A skill's place in the given order; one that is not listed gets the end position and sorts
    // last.
    auto rank = [&](float skill) {
        return std::find(skillOrder.begin(), skillOrder.end(), skill) - skillOrder.begin();
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (rank(jobs[a].skill) != rank(jobs[b].skill)) return rank(jobs[a].skill) < rank(jobs[b].skill);
        return jobs[a].seed < jobs[b].seed;
    });
    out << "skill,seed,scene,score,seconds,passes,crashed,coins\n";
    for (std::size_t i : order) {
        const LabJob& j = jobs[i];
        const LabRunResult& r = results[i];
        if (!r.error.empty()) continue;
        out << SkillName(j.skill) << ',' << j.seed << ',' << j.scene << ',' << r.score << ','
            << Fixed(r.seconds, 3) << ',' << r.passes << ',' << (r.crashed ? 1 : 0) << ',' << r.coins << '\n';
    }
}

std::string SummaryTables(const std::vector<SkillPacing>& pacing) {
    std::ostringstream s;
    s << "| skill | runs | crashed | score p10 | median | p90 | mean score | mean seconds |\n"
      << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const SkillPacing& p : pacing)
        s << "| " << SkillName(p.skill) << " | " << p.runs << " | " << p.crashed << " | " << Fixed(p.p10, 0)
          << " | " << Fixed(p.median, 0) << " | " << Fixed(p.p90, 0) << " | " << Fixed(p.meanScore, 1)
          << " | " << Fixed(p.meanSeconds, 1) << " |\n";
    s << "\nRuns and minutes of driving until each car unlocks, from an empty balance "
         "(without / with the rewarded head start of "
      << kHeadStartPasses * kPointsPerPass << " points every run):\n\n"
      << "| skill | car | balance above | runs | minutes | runs, head start | minutes, head start |\n"
      << "|---:|---|---:|---:|---:|---:|---:|\n";
    // The index k reads both the car table and the unlock lists, so each SkillPacing needs one
    // entry per car, as Pace makes them.
    for (const SkillPacing& p : pacing)
        for (std::size_t k : CarsByBound())
            s << "| " << SkillName(p.skill) << " | " << kCarUnlocks[k].key << " | "
              << Grouped(kCarUnlocks[k].bound) << " | " << Pace(p.unlocks[k].runs, 0) << " | "
              << Pace(p.unlocks[k].minutes, 0) << " | " << Pace(p.unlocksHeadStart[k].runs, 0) << " | "
              << Pace(p.unlocksHeadStart[k].minutes, 0) << " |\n";
    return s.str();
}

std::string SummaryDocument(const LabFacts& facts, const std::vector<SkillPacing>& pacing) {
    std::ostringstream s;
    s << "# Balance lab\n\n";
    s << facts.runs << " headless drive runs with the self-driving car";
    s << " in ";
    for (std::size_t i = 0; i < facts.scenes.size(); ++i)
        s << (i == 0 ? "" : i + 1 == facts.scenes.size() ? " and " : ", ") << facts.scenes[i];
    s << " (in turn), from seed " << facts.firstSeed << ", each stopped at " << Fixed(facts.timeLimit, 0)
      << " s of game time if it has not crashed by then. A run banks its score; the cars unlock above the"
         " game's own bounds.\n\n";
    s << SummaryTables(pacing);
    // The 1,000 is plain text that matches the default of Pace's careers parameter; a change to
    // one needs the other.
    s << "\nExpected runs and minutes are means over 1,000 careers per skill, each drawing that skill's runs"
         " at random until every car is unlocked; minutes count driving time only (to the crash).\n\n";
    if (facts.wallSeconds > 0.0)
        s << "Played in " << Fixed(facts.wallSeconds, 1) << " s on " << facts.workers
          << " worker processes: " << Fixed(facts.runs / facts.wallSeconds, 1) << " runs/s.\n\n";
    s << "Plots: `scores.png` (the score distribution per skill), `balance.png` (the coin balance against"
         " minutes of driving, with the unlock bounds).\n";
    return s.str();
}

// Writes scores.dat, balance.dat and plots.gp in that order, then waits for gnuplot to draw both
// images from them. It returns false with error set at the first step that fails, and the files
// already written stay in the folder.
bool WritePlots(const std::filesystem::path& folder, const std::vector<SkillRuns>& runs,
                const std::vector<SkillPacing>& pacing, std::string& error) {
    const std::filesystem::path scores = folder / "scores.dat", balance = folder / "balance.dat",
                                script = folder / "plots.gp";
    // Scores in bins of a round width, about forty of them up to the 99th
    // percentile over all skills; each skill's share of its runs per bin.
    std::vector<double> all;
    for (const SkillRuns& r : runs) all.insert(all.end(), r.scores.begin(), r.scores.end());
    // The floor of 10 gives a usable width when there are no scores or just small ones. With a
    // 99th percentile of 1500, a width of 20 would need 75 bins and 50 needs 30, so 50 is chosen.
    const double top = std::max(10.0, Percentile(all, 99.0));
    double width = 10.0;
    for (double w : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0})
        if (top / w <= 40.0) {
            width = w;
            break;
        }
    // Bins reach up to the highest score, beyond the 99th percentile. The added 1 makes room for a
    // score on a bin's edge: 1500 with width 50 gives 1501 / 50 = 30.02, so 31 bins, the last from
    // 1500 to 1550.
    const int bins = static_cast<int>(std::ceil((Percentile(all, 100.0) + 1.0) / width));
    {
        std::ofstream out(scores);
        out << "# score bin start, then each skill's share of runs (%) in that bin\n";
        for (int b = 0; b < bins; ++b) {
            out << b * width;
            for (const SkillRuns& r : runs) {
                // The lower edge belongs to the bin and the upper one to the next, so a score is
                // counted once.
                const auto in = std::count_if(r.scores.begin(), r.scores.end(),
                                              [&](int s) { return s >= b * width && s < (b + 1) * width; });
                out << ' ' << (r.scores.empty() ? 0.0 : 100.0 * static_cast<double>(in) / r.scores.size());
            }
            out << '\n';
        }
        if (!out) {
            error = "cannot write " + scores.string();
            return false;
        }
    }
    // A career per skill: its runs in seed order, again from the first when
    // they run out, until the balance passes the highest bound.
    int highest = 0;
    for (const CarUnlock& car : kCarUnlocks) highest = std::max(highest, car.bound);
    double longest = 0.0;
    {
        std::ofstream out(balance);
        out << "# per skill (blocks split by two blank lines): minutes of driving, balance, balance with the"
               " head start every run\n";
        for (const SkillRuns& r : runs) {
            out << "# skill " << SkillName(r.skill) << "\n0 0 0\n";
            const bool scoring = std::any_of(r.scores.begin(), r.scores.end(), [](int s) { return s > 0; });
            long long plain = 0, headStart = 0;
            double minutes = 0.0;
            // The index wraps round to repeat the runs. When no run scores, plain cannot rise and
            // would not end the loop, so the break inside lets the head start's balance end it.
            for (std::size_t i = 0; !r.scores.empty() && plain <= highest; i = (i + 1) % r.scores.size()) {
                if (!scoring && headStart > highest) break;
                plain += r.scores[i];
                headStart += r.scores[i] + kHeadStartPasses * kPointsPerPass;
                minutes += r.seconds[i] / 60.0;
                out << Fixed(minutes, 3) << ' ' << plain << ' ' << headStart << '\n';
            }
            longest = std::max(longest, minutes);
            // gnuplot splits a data file into index blocks at two blank lines; the script picks
            // each skill's block by that number.
            out << "\n\n";
        }
        if (!out) {
            error = "cannot write " + balance.string();
            return false;
        }
    }
    {
        // The stream closes at the end of this block, before gnuplot is started, so that the
        // buffered text is in the file by then.
        std::ofstream out(script);
        out << "# Written by zendrift-lab; run with gnuplot from any folder.\n"
               "set terminal pngcairo size 1280,800 enhanced font 'DejaVu Sans,12'\n"
               "set grid\n"
               "set key top right\n"
            << "set output " << Quoted(folder / "scores.png") << "\n"
            << "set title 'Score per run, by self-driver skill'\n"
               "set xlabel 'score (bins of "
            << Fixed(width, 0)
            << " points)'\n"
               "set ylabel 'share of runs (%)'\n"
               "set style fill transparent solid 0.25\n"
               "plot ";
        // Column 1 holds the bin's start, so skill i is in column i + 2. histeps centres its steps
        // on x, hence the shift by half a width.
        for (std::size_t i = 0; i < runs.size(); ++i)
            out << (i ? ", \\\n     " : "") << Quoted(scores) << " using ($1+" << width / 2 << "):" << i + 2
                << " with histeps lw 3 lc " << i + 1 << " title 'skill " << SkillName(runs[i].skill)
                << " (median " << Fixed(i < pacing.size() ? pacing[i].median : 0.0, 0) << ")'";
        out << "\n\nset output " << Quoted(folder / "balance.png") << "\n"
            << "set title 'Coin balance against minutes of driving (runs in seed order; dashed: with the "
               "head "
               "start every run)'\n"
               "set xlabel 'minutes of driving'\n"
               "set ylabel 'coin balance'\n"
               "set key bottom right\n"
               "set format y '%.0f'\n"
               "set xrange [0:"
            << Fixed(std::max(1.0, longest), 1) << "]\n"
            << "set yrange [0:" << highest * 1.1 << "]\n";
        // Balances are whole numbers and a car unlocks above its bound, so bound + 1 is the first
        // balance that unlocks it and the line is drawn there.
        for (const CarUnlock& car : kCarUnlocks) {
            out << "set arrow from graph 0, first " << car.bound + 1 << " to graph 1, first " << car.bound + 1
                << " nohead dt 3 lw 2 lc 'black'\n";
            out << "set label '" << car.key << " unlocks above " << Grouped(car.bound)
                << "' at graph 0.01, first " << car.bound + 1 << " offset 0,0.7\n";
        }
        out << "plot ";
        // Each skill draws twice from its block: column 2 solid with a title, column 3 dashed in
        // the same colour without one.
        for (std::size_t i = 0; i < runs.size(); ++i)
            out << (i ? ", \\\n     " : "") << Quoted(balance) << " index " << i
                << " using 1:2 with lines lw 3 lc " << i + 1 << " title 'skill " << SkillName(runs[i].skill)
                << "', \\\n     " << Quoted(balance) << " index " << i
                << " using 1:3 with lines lw 2 dt 2 lc " << i + 1 << " notitle";
        out << "\n";
        if (!out) {
            error = "cannot write " + script.string();
            return false;
        }
    }

    // Kept in a named string because argv points into its characters until the spawn returns.
    const std::string scriptPath = script.string();
    char program[] = "gnuplot";
    char* argv[] = {program, const_cast<char*>(scriptPath.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks gnuplot up on PATH and returns the error number itself, so strerror gets
    // that and not errno.
    if (const int failed = posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv, environ); failed != 0) {
        error = "cannot run gnuplot (" + std::string(std::strerror(failed)) +
                "); scripts/setup installs it (gnuplot-nox)";
        return false;
    }
    int status = 0;
    // The exit status has a meaning just for a process that ended by itself, so WIFEXITED comes
    // first; a gnuplot killed by a signal counts as failed.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "gnuplot failed on " + scriptPath;
        return false;
    }
    return true;
}
