// zendrift: the game's executable. Where there is no display it plays the
// drive scene headless with a self-driving car and prints the run's result.

#include <iostream>
#include <string>
#include <vector>

#include "Options.h"
#include "drive/AutoDriver.h"
#include "drive/DriveCommon.h"
#include "drive/DriveSetup.h"
#include "drive/HeadlessDrive.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetSource.h"
#include "platform/data/SceneDump.h"
#include "platform/desktop/Desktop.h"
#include "platform/services/SettingsPath.h"
#include "runner/RunnerTypes.h"

namespace {

// The project and every scene's types: the drive mode's and the runner's.
bool PrepareEngine(zd::Engine& engine) {
    if (!PrepareDriveEngine(engine, zd::DefaultAssetsFolder())) return false;
    Corvane::RegisterRunnerTypes(engine.types());
    return true;
}

}  // namespace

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
    zd::EngineOptions engineOptions;
    engineOptions.settingsFile = options->settingsFile.empty() ? zd::DefaultSettingsPath()
                                                               : std::filesystem::path(options->settingsFile);
#ifdef __EMSCRIPTEN__
    // The browser's frame loop runs after main's stack is gone: the engine
    // lives on the heap for as long as the page.
    zd::Engine& engine = *new zd::Engine(std::move(engineOptions));
#else
    zd::Engine engine(std::move(engineOptions));
#endif

    if (!options->dumpScene.empty()) {
        if (!PrepareEngine(engine) || !engine.LoadSceneNow(options->dumpScene)) return 1;
        // With --frames, as it stands after them (a runner scene has laid its track after one).
        engine.RunFrames(options->frames);
        std::cout << zd::DumpScene(engine);
        return 0;
    }

    if (!options->headless && (!options->screenshot.empty() || zd::DisplayAvailable())) {
        if (!PrepareEngine(engine)) return 1;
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
        desktop.taps = options->taps;
        desktop.screenshotFile = options->screenshot;
        desktop.frames = options->frames;
        return zd::RunDesktop(engine, desktop);
    }

    HeadlessDriveOptions drive;
    if (options->frames > 0) drive.timeLimit = options->frames / 60.0;
    std::cout << "Zendrift: headless drive (no window), the car drives itself until it crashes\n";
    const HeadlessDriveResult result = RunHeadlessDrive(engine, drive);
    PrintHeadlessDriveResult(std::cout, result);
    return result.loaded ? 0 : 1;
}
