#pragma once
// `zendrift --replay FILE` in a window: the recorded run played back on an
// engine of its own to be watched, at the viewer's pace (ReplayControl.h).

#include <iosfwd>

#include "platform/desktop/DesktopOptions.h"
#include "replay/HeadlessReplay.h"
#include "replay/Recording.h"

// 0 when the replay matched its recording as far as it was played, 1 when
// it diverged or the scene or the window could not start.
int ReplayInWindow(const Recording& recording, PrepareEngineFn prepare, zd::DesktopOptions desktop,
                   std::ostream& out);
