// Frames per second of a race scene through the desktop front end: the car
// drives itself through traffic at cruising speed (in the runner scene, the
// runner's self-player plays a run) while every frame is drawn
// and finished (glFinish, so that queued work is paid for inside the frame it
// belongs to). Offscreen by default, where Mesa draws in software; prints the
// resident memory before and after the timed frames as well.
//
//   zendrift_race_fps [--scene NAME] [--frames N] [--warmup N] [--window] [--screenshot FILE]

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include "drive/AutoDriver.h"
#include "drive/DriveCommon.h"
#include "drive/DriveSetup.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetSource.h"
#include "platform/desktop/DesktopRenderer.h"
#include "platform/desktop/DesktopSession.h"
#include "runner/RunnerDriver.h"
#include "runner/RunnerSelfPlayer.h"
#include "runner/RunnerTypes.h"

namespace {

// Resident set size in megabytes, from /proc (0 where there is none).
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = kDriveSceneName;
    std::string screenshot;
    int frames = 600;
    int warmup = 120;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--scene") && i + 1 < argc)
            scene = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc)
            warmup = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--window"))
            window = true;
        else {
            std::cerr << "usage: zendrift_race_fps [--scene NAME] [--frames N] [--warmup N] [--window] "
                         "[--screenshot FILE]\n";
            return 2;
        }
    }
    // A settings file of its own, so that a run starts from no progress and leaves none.
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("zendrift_race_fps_" + std::to_string(::getpid()) + ".db");
    zd::EngineOptions engineOptions;
    engineOptions.settingsFile = settings;
    {
        zd::Engine engine(std::move(engineOptions));
        if (!PrepareDriveEngine(engine, zd::DefaultAssetsFolder())) return 1;
        Corvane::RegisterRunnerTypes(engine.types());
        if (!engine.LoadSceneNow(scene)) return 1;
        zd::Node* car = engine.FindWithTag(kCarTag);
        auto* runner = engine.FindComponent<Corvane::Runner::RunnerDriver>();
        if (car) {
            car->AddComponent<AutoDriver>();
        } else if (runner) {
            runner->node().AddComponent<Corvane::Runner::RunnerSelfPlayer>();
        } else {
            std::cerr << "the scene has no car tagged \"" << kCarTag << "\" and no runner driver\n";
            return 1;
        }

        zd::DesktopOptions o;
        o.offscreen = !window;
        o.vsync = false;
        o.maxFramesPerSecond = 0;
        o.realTime = false;
        o.audio = false;
        zd::DesktopSession session(engine, o);
        if (!session.ok()) {
            std::cerr << session.error() << "\n";
            return 1;
        }
        std::cout << "video driver " << SDL_GetCurrentVideoDriver() << ", " << session.screenSize().x << "x"
                  << session.screenSize().y << ", " << reinterpret_cast<const char*>(glGetString(GL_RENDERER))
                  << "\n";
        // The runner's run starts once the scene has come alive, as its Play button would start it.
        if (runner) {
            session.Frame();
            if (auto* gm = Corvane::Game::GameManager::instance.get()) gm->StartGame(false);
        }
        for (int i = 0; i < warmup; ++i) {
            session.Frame();
            glFinish();
            session.Present();
        }
        const double before = ResidentMegabytes();
        const auto start = std::chrono::steady_clock::now();
        int n = 0;
        double frameSeconds = 0.0;  // in the engine's frame and the drawing calls, before the GPU's share
        for (; n < frames && !session.quitRequested(); ++n) {
            const auto t0 = std::chrono::steady_clock::now();
            session.Frame();
            frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            glFinish();
            if (n + 1 == frames && !screenshot.empty()) session.SaveScreenshot(screenshot);
            session.Present();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto& stats = session.renderer().scene().stats();
        std::cout << scene << ": " << n << " frames in " << seconds << " s, " << (n / seconds)
                  << " frames per second (" << stats.meshesDrawn << " meshes in " << stats.meshDraws
                  << " draws in the last frame, " << stats.meshesCulled << " culled, "
                  << session.renderer().batch().drawCalls() << " batch draws; " << frameSeconds / n * 1000.0
                  << " ms a frame before glFinish)\n";
        std::cout << "resident memory " << before << " MB after the warm-up, " << ResidentMegabytes()
                  << " MB after the timed frames\n";
    }
    std::filesystem::remove(settings);
    return 0;
}
