#pragma once
// `zendrift --replay FILE` in a window: the recorded run played back to be
// watched. Space or P holds it and lets it go on, the right arrow steps one
// frame while it is held, 1, 2 and 4 set the speed, Escape closes the
// window. The window's own keys, pointer, focus and minimising never reach
// the game: it plays what was recorded. The title shows the frame, the
// speed and, at the end, whether every check matched; the result and the
// verdict are printed as the headless replay prints them.

#include <iosfwd>

#include "platform/desktop/DesktopOptions.h"
#include "replay/HeadlessReplay.h"
#include "replay/Recording.h"

// 0 when the replay matched its recording as far as it was played, 1 when
// it diverged or the scene or the window could not start.
int ReplayInWindow(const Recording& recording, PrepareEngineFn prepare, zd::DesktopOptions desktop,
                   std::ostream& out);
