#pragma once
// The lab's report files: every run as CSV, the summary as Markdown tables,
// and the two plots (drawn by gnuplot's pngcairo terminal from data and
// scripts written next to them).

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "lab/LabRun.h"
#include "lab/Pacing.h"

// "skill,seed,scene,score,seconds,passes,crashed,coins" and a line per run,
// by skill in the order given, then by seed.
void WriteRunsCsv(std::ostream& out, const std::vector<LabJob>& jobs,
                  const std::vector<LabRunResult>& results, const std::vector<float>& skillOrder);

// What the summary says about the lab run as a whole.
struct LabFacts {
    int runs = 0;
    std::vector<std::string> scenes;
    std::uint32_t firstSeed = 1;
    double timeLimit = 0.0;
    int workers = 0;
    double wallSeconds = 0.0;
};

// The score table and the unlock table, as Markdown.
std::string SummaryTables(const std::vector<SkillPacing>& pacing);
// The whole summary.md: the lab run's facts, then the tables.
std::string SummaryDocument(const LabFacts& facts, const std::vector<SkillPacing>& pacing);

// Writes scores.dat, balance.dat and plots.gp into `folder` and runs gnuplot
// on them, which writes scores.png and balance.png. False with `error` set
// when a file cannot be written or gnuplot cannot be run or fails.
bool WritePlots(const std::filesystem::path& folder, const std::vector<SkillRuns>& runs,
                const std::vector<SkillPacing>& pacing, std::string& error);
