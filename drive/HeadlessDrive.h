#pragma once
// The play command on a machine without a display: loads the drive scene,
// puts the self-driving controller on the car and runs frames until the run
// has crashed and frozen (3 s after the contact) or the time limit passes.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class Manager_Game;

namespace zd {
class Engine;
}

struct HeadlessDriveOptions {
    std::filesystem::path assetsFolder;  // empty: $ZD_ASSETS, else ./assets
    double timeLimit = 180.0;            // seconds of game time before giving up, > 0
};

struct HeadlessDriveResult {
    bool loaded = false;               // the scene was loaded (false: see the engine's log)
    bool crashed = false;              // the run ended with a crash before the time limit
    int score = 0;                     // the run's score
    int coinsBanked = 0;               // growth of the stored balance "coin"
    std::vector<std::string> unlocks;  // stored unlock keys whose notices were shown
    long long frames = 0;              // frames simulated
    double gameSeconds = 0.0;          // game time at the end
};

// Loads the drive scene and puts the self-driving controller on its car; the
// scene's Manager_Game, or null (logged) when the scene cannot be loaded.
Manager_Game* BeginHeadlessDrive(zd::Engine& engine, const std::filesystem::path& assetsFolder);

HeadlessDriveResult RunHeadlessDrive(zd::Engine& engine, const HeadlessDriveOptions& options = {});

// "score 120\ncoins banked 120\nunlocks none\nframes 1234\n" and the like.
void PrintHeadlessDriveResult(std::ostream& out, const HeadlessDriveResult& result);
