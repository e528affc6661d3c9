#pragma once
// Plays the lab's runs on worker processes, one engine at a time in each.
//
// Processes rather than threads: the game keeps its single instances in
// static slots that are per process (Manager_Game::instance, the best score
// of the program run, the runner's GameManager), so two engines on threads of
// one process would share them. Each worker is forked from the lab before
// any engine exists and plays the runs it is handed one after another; the
// lab hands out the next run as a result comes back, so long and short runs
// keep every worker busy. Nothing is shared: jobs go out and results come
// back over a pair of pipes per worker.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lab/LabRun.h"

// Plays every job on `workers` processes (at least one, at most one per
// job); `results` comes back in the jobs' order. `progress` is called on this
// process with the number of runs done, after each result and a few times a
// second in between. False with `error` set when a worker could not be
// started or stopped before finishing its run (the error names the run).
bool PlayInWorkers(const std::vector<LabJob>& jobs, int workers, const std::filesystem::path& assets,
                   const std::function<void(int done)>& progress, std::vector<LabRunResult>& results,
                   std::string& error);
