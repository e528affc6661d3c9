#pragma once
// One run of the balance lab: a fresh engine (in-memory stored settings, as
// on a new install, online, on the fixed frame clock), a race scene from the
// game's files, the self-driver at a skill, driven until the crash reaction
// has frozen the game or the time limit passes.

#include <cstdint>
#include <filesystem>
#include <string>

struct LabJob {
    int index = 0;           // position in the lab's list of runs
    float skill = 1.0f;      // the self-driver's skill, [0, 1]
    std::uint32_t seed = 0;  // the engine's random seed
    std::string scene;       // the race scene
    double timeLimit = 600;  // game seconds before a run that has not crashed is stopped
    bool headStart = false;  // start as after a rewarded video (stored "multi" 1)
};

struct LabRunResult {
    int index = 0;         // the job's index
    int score = 0;         // the run's score
    int passes = 0;        // traffic cars passed
    double seconds = 0.0;  // game seconds driven: to the crash contact, or the time limit
    bool crashed = false;  // the run ended in a crash (false: stopped at the time limit)
    int coins = 0;         // what the game banked into the stored balance "coin"
    long long frames = 0;  // frames simulated
    std::string error;     // why the run could not be played; empty when it was
};

LabRunResult PlayLabRun(const LabJob& job, const std::filesystem::path& assets);
