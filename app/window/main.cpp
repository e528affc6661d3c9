// zendrift-window: the game in a window (SDL2, OpenGL, sound), started by
// zendrift where a window may open, and the browser build's program. Where
// no window opens it runs as zendrift does.

#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "platform/core/Engine.h"
#include "platform/desktop/Desktop.h"
#include "replay/ReplaySetup.h"
#include "replay/window/ReplayWindow.h"

int main(int argc, char** argv) {
    int exitStatus = 0;
    const auto options = zd::ReadCommandLine(argc, argv, exitStatus);
    if (!options) return exitStatus;
    const bool windowless = options->headless || !options->dumpScene.empty() ||
                            (options->screenshot.empty() && !zd::DisplayAvailable());
    if (!options->replay.empty()) {
        if (windowless) return zd::ReplayWithoutWindow(*options);
        const auto recording = zd::ReadReplay(*options);
        if (!recording) return 2;
        zd::DesktopOptions desktop;
        desktop.screenshotFile = options->screenshot;
        desktop.frames = options->frames;
        return ReplayInWindow(*recording, zd::PrepareEngine, desktop, std::cout);
    }
#ifdef __EMSCRIPTEN__
    // The browser's frame loop runs after main's stack is gone: the engine
    // lives on the heap for as long as the page.
    zd::Engine& engine = *new zd::Engine(zd::EngineOptionsFor(*options));
#else
    zd::Engine engine(zd::EngineOptionsFor(*options));
#endif

    if (windowless) return zd::RunWithoutWindow(engine, *options);

    zd::RecordingCommand recording(engine, *options);
    if (!zd::PrepareEngine(engine)) return 1;
    std::string scene = options->scene;
    // A recording names its first scene, the build list's first when none is asked for.
    if (recording.active() && scene.empty() && engine.sceneCountInBuildSettings() > 0)
        scene = engine.SceneNameAt(0);
    if (!scene.empty() && !engine.LoadSceneNow(scene)) return 1;
    const RunDriver driver = options->drive.empty()         ? RunDriver::Player
                             : options->drive == "straight" ? RunDriver::SelfDrivingStraight
                                                            : RunDriver::SelfDriving;
    if (!PutRecordedDriver(engine, driver, 1.0f)) {
        std::cerr << "zendrift: --drive needs a race scene (one with a car tagged \"kocsi\")\n";
        return 2;
    }
    zd::DesktopOptions desktop;
    for (const zd::AppTap& tap : options->taps) desktop.taps.push_back({tap.x, tap.y, tap.frame});
    desktop.screenshotFile = options->screenshot;
    desktop.frames = options->frames;
    // A recorded run keeps the engine's fixed frame time, whatever the window's pace.
    desktop.realTime = !recording.active();
    if (!recording.Start(scene, driver, 1.0f)) return 1;
    const int shown = zd::RunDesktop(engine, desktop);
    return recording.Finish() ? shown : 1;
}
