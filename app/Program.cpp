#include "Program.h"

#include <iostream>

#include "drive/DriveCommon.h"
#include "drive/DriveSetup.h"
#include "drive/HeadlessDrive.h"
#include "platform/data/AssetSource.h"
#include "platform/data/SceneDump.h"
#include "platform/services/SettingsPath.h"
#include "runner/RunnerTypes.h"

namespace zd {

EngineOptions EngineOptionsFor(const AppOptions& options) {
    EngineOptions engineOptions;
    engineOptions.settingsFile =
        options.settingsFile.empty() ? DefaultSettingsPath() : std::filesystem::path(options.settingsFile);
    return engineOptions;
}

bool PrepareEngine(Engine& engine) {
    if (!PrepareDriveEngine(engine, DefaultAssetsFolder())) return false;
    Corvane::RegisterRunnerTypes(engine.types());
    return true;
}

int RunWithoutWindow(Engine& engine, const AppOptions& options) {
    if (!options.dumpScene.empty()) {
        if (!PrepareEngine(engine) || !engine.LoadSceneNow(options.dumpScene)) return 1;
        // With --frames, as it stands after them (a runner scene has laid its track after one).
        engine.RunFrames(options.frames);
        std::cout << DumpScene(engine);
        return 0;
    }
    HeadlessDriveOptions drive;
    if (options.frames > 0) drive.timeLimit = options.frames / 60.0;
    std::cout << "Zendrift: headless drive (no window), the car drives itself until it crashes\n";
    const HeadlessDriveResult result = RunHeadlessDrive(engine, drive);
    PrintHeadlessDriveResult(std::cout, result);
    return result.loaded ? 0 : 1;
}

}  // namespace zd
