#pragma once
// What both of the game's programs do the same way: the engine's settings
// and types from the command line, and the runs that need no window (a
// scene dump, the headless drive).

#include "Options.h"
#include "platform/core/Engine.h"

namespace zd {

// The engine's options for this command line (the stored-settings file).
EngineOptions EngineOptionsFor(const AppOptions& options);

// Registers the project and every scene's types: the drive mode's and the
// runner's. False (after logging why) when the project cannot be read.
bool PrepareEngine(Engine& engine);

// --dump-scene, or else the headless drive; returns the exit status.
int RunWithoutWindow(Engine& engine, const AppOptions& options);

}  // namespace zd
