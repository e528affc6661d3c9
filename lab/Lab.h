#pragma once
// The balance lab as a whole: lays out the runs (every skill the same seeds,
// the race scenes in turn), plays them on worker processes with a progress
// bar, and writes the report: runs.csv, summary.md (also printed), and the
// plots scores.png and balance.png.

#include <iosfwd>
#include <vector>

#include "lab/LabOptions.h"
#include "lab/LabRun.h"

// The runs of a lab: skill k of n takes runs k, k + n, k + 2n, ... of the
// total, so each skill has the same seeds (options.seed, + 1, ...) and
// every worker mixes long and short runs.
std::vector<LabJob> LayOutRuns(const LabOptions& options, const std::vector<std::string>& scenes);

// The race scenes of the project's build list: those whose file carries a
// drive run (Manager_Game), so not the menu or the runner. Empty, with `error`
// set, when the project cannot be read or lists no race scene.
std::vector<std::string> ProjectRaceScenes(const std::filesystem::path& assets, std::string& error);

// Plays the lab and writes its report; `out` gets the summary, `progress` the
// progress bar and the errors. The exit code: 0 when the report is complete,
// 1 when a run, a file or a plot failed (what could be written is written).
int RunLab(const LabOptions& options, std::ostream& out, std::ostream& progress, bool terminal);
