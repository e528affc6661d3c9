#pragma once
// The runner played without a window: loads the runner scene into an
// engine that knows its types, puts the self-player on it, starts a run and
// runs frames until the run has ended (a death, once its end screen is up)
// or the time limit has passed, then reads the run's result.

#include <iosfwd>
#include <string>

namespace zd {
class Engine;
}

namespace Corvane::Runner {

struct HeadlessRunOptions {
    std::string scene = "Runner";  // a scene with the run controller and the driver
    double timeLimit = 120.0;      // seconds of game time before the run is stopped, > 0
};

struct HeadlessRunResult {
    bool loaded = false;       // the scene loaded with a run controller and a driver
    bool died = false;         // the run ended by a death before the time limit
    float distance = 0.0f;     // world units run
    int coins = 0;             // primary coins picked up
    int secondaryCoins = 0;    // secondary coins picked up
    int score = 0;             // the run's score (with the missions' multiplier)
    int obstacleHits = 0;      // obstacles run into
    int powerUpsUsed = 0;      // times a power-up switched on
    long long frames = 0;      // frames simulated
    double gameSeconds = 0.0;  // game time the run lasted
    double wallSeconds = 0.0;  // real time the frames took
};

// `engine` has the runner's types registered and its project loaded.
HeadlessRunResult RunHeadlessRunner(zd::Engine& engine, const HeadlessRunOptions& options = {});

// "died after 42.5 s\ndistance 612 m\ncoins 57 (+2 secondary)\n..." and the like.
void PrintHeadlessRunResult(std::ostream& out, const HeadlessRunResult& result);

}  // namespace Corvane::Runner
