#pragma once
// The command line of zendrift-lab, the balance lab: how many runs, at which
// skills of the self-driver, in which race scenes, on how many workers, and
// where the report goes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LabOptions {
    int runs = 2000;                              // --runs N: runs in all, shared out over the skills, > 0
    std::vector<float> skills{0.3f, 0.6f, 0.9f};  // --skills A,B,..: self-driver skills, each in [0, 1]
    std::filesystem::path out = "report";         // --out DIR: the report's folder, made when missing
    int jobs = 0;                                 // --jobs N: worker processes, 0 for one per core
    std::uint32_t seed = 1;           // --seed S: the first run's seed; run k of a skill uses S + k
    double timeLimit = 600.0;         // --time-limit S: game seconds a run may last, > 0
    std::vector<std::string> scenes;  // --scenes A,B,..: race scenes, empty for the project's
    std::filesystem::path assets;     // --assets DIR: empty for $ZD_ASSETS, else ./assets
    bool plots = true;                // --no-plots: leave out the PNG plots (no gnuplot run)
    bool quiet = false;               // --quiet: no progress bar
    bool help = false;                // --help
};

// Parses the arguments after the program name; on a mistake returns nothing
// and sets `error` to a message naming the argument.
std::optional<LabOptions> ParseLabOptions(const std::vector<std::string>& args, std::string& error);

const char* LabUsageText();
