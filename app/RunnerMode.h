#pragma once
// The runner scene from the command line: `--scene Runner --headless` plays
// it with the self-player instead of the headless drive.

#include <iosfwd>
#include <string>

namespace zd {
class Engine;
}

namespace zd::app {

// Whether `scene` is the runner's scene (the headless run plays it, not the drive).
bool IsRunnerScene(const std::string& scene);

// Plays the runner headless in a prepared engine for at most `frames`
// frames (0: two minutes of game time) and prints the result; the exit code.
int RunHeadlessRunnerScene(Engine& engine, const std::string& scene, int frames, std::ostream& out);

}  // namespace zd::app
