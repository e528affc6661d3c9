// zendrift-window: the game in a window (SDL2, OpenGL, sound), started by
// zendrift where a window may open, and the browser build's program. Where
// no window opens it runs as zendrift does.

#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "drive/AutoDriver.h"
#include "drive/DriveCommon.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/desktop/Desktop.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = zd::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "zendrift: " << error << "\n" << zd::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << zd::UsageText();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser's frame loop runs after main's stack is gone: the engine
    // lives on the heap for as long as the page.
    zd::Engine& engine = *new zd::Engine(zd::EngineOptionsFor(*options));
#else
    zd::Engine engine(zd::EngineOptionsFor(*options));
#endif

    if (options->headless || !options->dumpScene.empty() ||
        (options->screenshot.empty() && !zd::DisplayAvailable()))
        return zd::RunWithoutWindow(engine, *options);

    if (!zd::PrepareEngine(engine)) return 1;
    if (!options->scene.empty() && !engine.LoadSceneNow(options->scene)) return 1;
    if (!options->drive.empty()) {
        zd::Node* car = engine.FindWithTag(kCarTag);
        if (!car) {
            std::cerr << "zendrift: --drive needs a race scene (one with a car tagged \"kocsi\")\n";
            return 2;
        }
        auto* driver = car->AddComponent<AutoDriver>();
        if (options->drive == "straight") driver->lanes = {0.0f};
    }
    zd::DesktopOptions desktop;
    for (const zd::AppTap& tap : options->taps) desktop.taps.push_back({tap.x, tap.y, tap.frame});
    desktop.screenshotFile = options->screenshot;
    desktop.frames = options->frames;
    return zd::RunDesktop(engine, desktop);
}
