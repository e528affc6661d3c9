#pragma once
// What both of the game's programs do the same way: the engine's settings
// and types from the command line, and the runs that need no window (a
// scene dump, the headless drive).

#include <memory>
#include <optional>
#include <string>

#include "Options.h"
#include "platform/core/Engine.h"
#include "replay/Recorder.h"
#include "replay/Recording.h"

namespace zd {

// The command line read; nothing when the program ends here: after a
// mistake (said on stderr with the usage, `exitStatus` 2) or --help (the
// usage on stdout, `exitStatus` 0).
std::optional<AppOptions> ReadCommandLine(int argc, char** argv, int& exitStatus);

// The engine's options for this command line (the stored-settings file).
EngineOptions EngineOptionsFor(const AppOptions& options);

// Registers the project and every scene's types: the drive mode's and the
// runner's. False (after logging why) when the project cannot be read.
bool PrepareEngine(Engine& engine);

// --dump-scene, or else the headless drive (written to --record's file when
// given); returns the exit status. `engine` is fresh: a recording starts
// from its stored settings as they are.
int RunWithoutWindow(Engine& engine, const AppOptions& options);

// --replay's recording, read and named on stdout; nothing (the refusal said
// on stderr) when it is refused.
std::optional<Recording> ReadReplay(const AppOptions& options);

// --replay with no window: the run played back on an engine of its own and
// its result printed; 0 when every check matched.
int ReplayWithoutWindow(const AppOptions& options);

// Records a run from a fresh engine: Start before the scene loads, Finish
// after the last frame; each says what went wrong on stderr. Does nothing
// without --record.
class RecordingCommand {
  public:
    RecordingCommand(Engine& engine, const AppOptions& options);
    bool Start(const std::string& scene, RunDriver driver, float skill);
    bool Finish();
    bool active() const { return recorder_ != nullptr; }

  private:
    const AppOptions& options_;
    std::unique_ptr<Recorder> recorder_;
};

}  // namespace zd
