#pragma once
// `zendrift --replay FILE --headless`: a recording played back with no
// window, on an engine of its own, printed as the headless run prints its
// result, followed by whether every check matched.

#include <iosfwd>
#include <string>

#include "drive/HeadlessDrive.h"
#include "replay/Recording.h"

namespace zd {
class Engine;
}

struct ReplayOutcome {
    bool started = false;        // the scene loaded with its driver (false: see the log)
    HeadlessDriveResult result;  // the run as the headless run tells it
    long long frames = 0;        // frames played
    int checksMatched = 0;       // checks compared and found equal, the last frame's among them
    std::string divergence;      // "replay diverged at frame N: ..."; empty when every check matched
};

// Registers the component types and loads the project the scenes need.
using PrepareEngineFn = bool (*)(zd::Engine& engine);

ReplayOutcome ReplayHeadless(const Recording& recording, PrepareEngineFn prepare);

// The result lines, then "replay matched the recording: ..." or the divergence.
void PrintReplayOutcome(std::ostream& out, const ReplayOutcome& outcome);

// "scene RaceCar2, seed 12, 1234 frames (20.6 s), the self-driver at skill 1"
std::string DescribeRecording(const Recording& recording);
