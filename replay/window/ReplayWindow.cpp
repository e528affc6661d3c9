/*
 * Sets up an engine from a recording, starts its scene and hands the engine to the desktop loop,
 * with a control that paces it. The exit code joins the loop's own result with the replayer's
 * verdict.
 */
#include "replay/window/ReplayWindow.h"

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/desktop/Desktop.h"
#include "replay/ReplaySetup.h"
#include "replay/Replayer.h"
#include "replay/window/ReplayControl.h"

int ReplayInWindow(const Recording& recording, PrepareEngineFn prepare, zd::DesktopOptions desktop,
                   std::ostream& out) {
    zd::Engine engine(ReplayEngineOptions(recording));
    if (!prepare(engine) || !StartRecordedScene(engine, recording.header)) {
        out << "the recorded scene could not be started\n";
        return 1;
    }
    // These objects refer to the ones before them and go in reverse order, so the replayer leaves
    // the engine while it still exists.
    Replayer replayer(engine, recording);
    HeadlessDriveWatch watch = HeadlessDriveWatch::FindingTheGame(engine);
    ReplayControl control(engine, replayer, watch, out);
    desktop.watch = &control;
    desktop.realTime = false;  // the recorded frame time, whatever the window's pace
    desktop.title = "Zendrift replay";
    const int shown = zd::RunDesktop(engine, desktop);
    control.Report();
    return shown != 0 || replayer.diverged() ? 1 : 0;
}
