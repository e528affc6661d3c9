/*
 * Carries a parsed command line through to an exit status for runs without a window, and supplies
 * steps the window program shares. ReadCommandLine comes first and its options shape the engine;
 * RunWithoutWindow then tries a scene dump, the runner and the headless drive, in that order. A
 * replay takes no engine from its caller and instead hands PrepareEngine to the replay code as a
 * callback.
 */
#include "Program.h"

#include "RunnerMode.h"

#include <iostream>
#include <vector>

#include "drive/DriveCommon.h"
#include "drive/DriveSetup.h"
#include "drive/HeadlessDrive.h"
#include "platform/data/AssetSource.h"
#include "platform/data/SceneDump.h"
#include "platform/services/SettingsPath.h"
#include "replay/HeadlessReplay.h"
#include "replay/ProgramVersion.h"
#include "replay/RecordingFile.h"
#include "runner/RunnerTypes.h"

namespace zd {

std::optional<AppOptions> ReadCommandLine(int argc, char** argv, int& exitStatus) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "zendrift: " << error << "\n" << UsageText();
        exitStatus = 2;
        return std::nullopt;
    }
    if (options->help) {
        std::cout << UsageText();
        exitStatus = 0;
        return std::nullopt;
    }
    return options;
}

EngineOptions EngineOptionsFor(const AppOptions& options) {
    EngineOptions engineOptions;
    engineOptions.settingsFile =
        options.settingsFile.empty() ? DefaultSettingsPath() : std::filesystem::path(options.settingsFile);
    return engineOptions;
}

bool PrepareEngine(Engine& engine) {
    // The runner's types are added only once the project has been read, so a false return leaves
    // them unregistered.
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
    if (app::IsRunnerScene(options.scene)) {
        if (!PrepareEngine(engine)) return 1;
        return app::RunHeadlessRunnerScene(engine, options.scene, options.frames, std::cout);
    }
    RecordingCommand recording(engine, options);
    HeadlessDriveOptions drive;
    // Frames become game time at 60 to the second: `--frames 600` limits the drive to 10 seconds.
    // Without --frames the default limit in HeadlessDriveOptions stands.
    if (options.frames > 0) drive.timeLimit = options.frames / 60.0;
    std::cout << "Zendrift: headless drive (no window), the car drives itself until it crashes\n";
    // Scene and skill come from the same options the drive is about to use, so the recording
    // describes the run that follows.
    if (!recording.Start(drive.scene, RunDriver::SelfDriving, drive.skill)) return 1;
    const HeadlessDriveResult result = RunHeadlessDrive(engine, drive);
    PrintHeadlessDriveResult(std::cout, result);
    // Finish stands on the left of && so that it is called even when the scene did not load. How
    // the drive ended does not affect the status.
    return recording.Finish() && result.loaded ? 0 : 1;
}

std::optional<Recording> ReadReplay(const AppOptions& options) {
    std::string why;
    auto recording = ReadRecording(options.replay, ProgramVersion(), why);
    if (!recording) {
        std::cerr << "zendrift: cannot replay " << options.replay << ": " << why << "\n";
        return std::nullopt;
    }
    std::cout << "Zendrift: replay of " << options.replay << ": " << DescribeRecording(*recording) << "\n";
    return recording;
}

int ReplayWithoutWindow(const AppOptions& options) {
    const auto recording = ReadReplay(options);
    if (!recording) return 2;
    const ReplayOutcome outcome = ReplayHeadless(*recording, PrepareEngine);
    PrintReplayOutcome(std::cout, outcome);
    // 1 means the playback did not start or diverged; a recording that was refused has already
    // returned 2.
    return outcome.started && outcome.divergence.empty() ? 0 : 1;
}

// `options` is held by reference and must outlive this object: Start reads the file name from it.
RecordingCommand::RecordingCommand(Engine& engine, const AppOptions& options) : options_(options) {
    // Made before anything reads the stored settings: the recording starts from them.
    if (!options.record.empty())
        recorder_ = std::make_unique<Recorder>(engine, EngineOptions{}.fixedFrameTime);
}

bool RecordingCommand::Start(const std::string& scene, RunDriver driver, float skill) {
    std::string why;
    // Without --record there is no recorder and this counts as success, so callers need no test of
    // their own. Finish follows the same rule.
    if (!recorder_ || recorder_->Start(options_.record, scene, driver, skill, why)) return true;
    std::cerr << "zendrift: cannot record: " << why << "\n";
    return false;
}

bool RecordingCommand::Finish() {
    std::string why;
    if (!recorder_ || recorder_->Finish(why)) return true;
    std::cerr << "zendrift: the recording is not complete: " << why << "\n";
    return false;
}

}  // namespace zd
