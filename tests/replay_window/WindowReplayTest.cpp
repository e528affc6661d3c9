// Runs recorded and replayed through the desktop front end, offscreen: the
// window's input, sound and drawing around the same engine frames. A window
// run replays headless and in the window with every check matching; the
// viewer's keys hold, step and speed the replay and never run it past its
// last frame, and the viewer's own pointer and focus never reach the game.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "drive/DriveSetup.h"
#include "drive/HeadlessDrive.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetSource.h"
#include "platform/desktop/Desktop.h"
#include "platform/services/Log.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/Random.h"
#include "platform/services/Reachability.h"
#include "replay/ProgramVersion.h"
#include "replay/Recorder.h"
#include "replay/RecordingFile.h"
#include "replay/ReplaySetup.h"
#include "replay/Replayer.h"
#include "replay/window/ReplayControl.h"
#include "replay/window/ReplayWindow.h"
#include "social/SaveManager.h"

namespace {

bool PrepareDrive(zd::Engine& engine) {
    return PrepareDriveEngine(engine, zd::DefaultAssetsFolder());
}

zd::DesktopOptions Offscreen(int frames) {
    zd::DesktopOptions desktop;
    desktop.offscreen = true;
    desktop.vsync = false;
    desktop.maxFramesPerSecond = 0;
    desktop.audio = false;
    desktop.frames = frames;
    return desktop;
}

// A run in the offscreen window: the self-driver, and clicks on the pedal
// and on the pause button that go through the window's event queue.
Recording RecordInWindow(const std::filesystem::path& file, int frames) {
    SaveManager::bestScore = 0;
    zd::EngineOptions options;
    options.services.log = std::make_unique<zd::CapturedLog>();
    options.services.settings = std::make_unique<zd::MemorySettings>();
    options.services.random = std::make_unique<zd::Random>(5u);
    options.services.reachability = std::make_unique<zd::ScriptedReachability>();
    zd::Engine engine(std::move(options));
    Recorder recorder(engine, 1.0 / 60.0);
    std::string error;
    EXPECT_TRUE(PrepareDrive(engine) && engine.LoadSceneNow(kDriveSceneName));
    EXPECT_TRUE(PutRecordedDriver(engine, RunDriver::SelfDriving, 1.0f));
    EXPECT_TRUE(recorder.Start(file, kDriveSceneName, RunDriver::SelfDriving, 1.0f, error)) << error;
    zd::DesktopOptions desktop = Offscreen(frames);
    desktop.realTime = false;
    desktop.taps = {{1150, 590, 40}, {50, 50, 200}};
    EXPECT_EQ(zd::RunDesktop(engine, desktop), 0);
    EXPECT_TRUE(recorder.Finish(error)) << error;
    const auto recording = ReadRecording(file, ProgramVersion(), error);
    EXPECT_TRUE(recording) << error;
    std::filesystem::remove(file);
    return recording ? *recording : Recording{};
}

TEST(WindowReplay, AWindowRunReplaysHeadlessAndInTheWindowWithEveryCheck) {
    const Recording recording = RecordInWindow(
        std::filesystem::path(::testing::TempDir()) / ("window-" + std::to_string(::getpid()) + ".zdr"), 240);
    ASSERT_EQ(recording.frames, 240);
    ASSERT_EQ(recording.checks.size(), 4u);
    bool pressed = false;
    for (const InputChange& change : recording.inputs) pressed = pressed || change.input.feed.mouseHeld;
    EXPECT_TRUE(pressed) << "the clicks reached the recording";

    SaveManager::bestScore = 0;
    const ReplayOutcome headless = ReplayHeadless(recording, PrepareDrive);
    EXPECT_EQ(headless.divergence, "");
    EXPECT_EQ(headless.checksMatched, 5);

    SaveManager::bestScore = 0;
    std::ostringstream out;
    EXPECT_EQ(ReplayInWindow(recording, PrepareDrive, Offscreen(260), out), 0) << out.str();
    EXPECT_NE(out.str().find("replay matched the recording: 5 checks over 240 frames"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("score " + std::to_string(headless.result.score) + "\n"), std::string::npos)
        << out.str();
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST(WindowReplay, TheViewersKeysHoldStepAndSpeedTheReplayToItsLastFrameAndNoFurther) {
    const Recording recording = RecordInWindow(
        std::filesystem::path(::testing::TempDir()) / ("keys-" + std::to_string(::getpid()) + ".zdr"), 29);
    ASSERT_EQ(recording.frames, 29);
    SaveManager::bestScore = 0;
    zd::Engine engine(ReplayEngineOptions(recording));
    ASSERT_TRUE(PrepareDrive(engine) && StartRecordedScene(engine, recording.header));
    Replayer replayer(engine, recording);
    HeadlessDriveWatch watch = HeadlessDriveWatch::FindingTheGame(engine);
    std::ostringstream out;
    ReplayControl control(engine, replayer, watch, out);
    auto frame = [&] {
        const int n = control.EngineFrames();
        for (int i = 0; i < n; ++i) engine.Tick();
        return n;
    };

    struct Step {
        SDL_Keycode key;  // pressed before the window frame (0: none)
        int frames;       // engine frames that window frame runs
    };
    const Step steps[] = {
        {0, 1},          {SDLK_2, 2}, {SDLK_4, 4},      {SDLK_SPACE, 0}, {0, 0},
        {SDLK_RIGHT, 1}, {0, 0},      {SDLK_PERIOD, 1}, {SDLK_p, 4},     {SDLK_1, 1},
        {SDLK_4, 4},     {0, 4},      {0, 4},           {0, 3},  // 29 frames: 3 of the 4, no more
        {0, 0},
    };
    int played = 0;
    for (const Step& s : steps) {
        if (s.key) {
            EXPECT_TRUE(control.TakeEvent(KeyDown(s.key)));
        }
        const int n = frame();
        played += n;
        EXPECT_EQ(n, s.frames) << "after " << played << " frames";
    }
    EXPECT_EQ(replayer.frame(), 29);
    EXPECT_NE(out.str().find("replay matched the recording: 1 checks over 29 frames"), std::string::npos)
        << out.str();

    // The window's closing and resizing go on to the front end; the viewer's
    // pointer, focus and minimising stop here.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    for (const auto& [event, taken] : {std::pair{SDL_WINDOWEVENT_CLOSE, false},
                                       {SDL_WINDOWEVENT_RESIZED, false},
                                       {SDL_WINDOWEVENT_FOCUS_LOST, true},
                                       {SDL_WINDOWEVENT_MINIMIZED, true}}) {
        e.window.event = static_cast<Uint8>(event);
        EXPECT_EQ(control.TakeEvent(e), taken) << static_cast<int>(event);
    }
    for (const auto& [type, taken] : {std::pair{SDL_QUIT, false},
                                      {SDL_MOUSEBUTTONDOWN, true},
                                      {SDL_FINGERDOWN, true},
                                      {SDL_KEYUP, true},
                                      {SDL_MOUSEWHEEL, true}}) {
        e.type = type;
        EXPECT_EQ(control.TakeEvent(e), taken) << type;
    }
}

}  // namespace
