#pragma once
// The desktop front end's entry points for the game's executable.

#include "platform/desktop/DesktopOptions.h"

namespace zd {

class Engine;

// Whether a real display can open a window here (an X or Wayland server, or
// a console display); false on a headless machine.
bool DisplayAvailable();

// Runs the engine in a window until it is closed, the game quits or
// `options.frames` have run. With a screenshot file: renders offscreen,
// writes the PNG after the frames and returns. The engine's active scene is
// used as it is; when none is loaded the first scene of the build list is.
// Returns 0 on success, 1 when the window, GL or the screenshot failed.
int RunDesktop(Engine& engine, const DesktopOptions& options);

}  // namespace zd
