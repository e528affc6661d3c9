#include "platform/desktop/Desktop.h"

#include <cstring>
#include <iostream>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/GlWindow.h"
#ifdef __EMSCRIPTEN__
#include "platform/desktop/web/BrowserLoop.h"
#endif

namespace zd {

bool DisplayAvailable() {
    // Asked without opening anything: SDL picks its first working driver;
    // the offscreen and dummy drivers are never picked unless named.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
                      std::strcmp(driver, "evdev") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

int RunDesktop(Engine& engine, const DesktopOptions& given) {
    DesktopOptions options = given;
    const bool screenshot = !options.screenshotFile.empty();
    if (screenshot) {
        // A screenshot is the same picture on every machine: offscreen, on the
        // engine's own clock, as fast as it goes.
        options.offscreen = true;
        options.realTime = false;
        options.maxFramesPerSecond = 0;
        options.vsync = false;
        if (options.frames <= 0) options.frames = 1;
    }
    if (engine.activeScene().name.empty() && engine.sceneCountInBuildSettings() > 0 &&
        !engine.LoadSceneNow(engine.SceneNameAt(0))) {
        std::cerr << "zendrift: the first scene of the build list did not load\n";
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The browser shows each frame and paces the loop itself; the session
    // lives on the heap for as long as the page (the loop outlives this
    // stack, see BrowserLoop.h).
    options.maxFramesPerSecond = 0;
    if (!screenshot) {
        auto* running = new DesktopSession(engine, options);
        if (!running->ok()) {
            std::cerr << "zendrift: " << running->error() << "\n";
            return 1;
        }
        RunBrowserLoop(*running);
    }
#endif
    DesktopSession session(engine, options);
    if (!session.ok()) {
        std::cerr << "zendrift: " << session.error() << "\n";
        return 1;
    }
    // A scripted click goes through SDL's queue like a player's.
    auto pushMouse = [&session](Uint32 type, const ScriptedTap& tap) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = session.window().id();
            e.motion.x = tap.x;
            e.motion.y = tap.y;
        } else {
            e.button.windowID = session.window().id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = tap.x;
            e.button.y = tap.y;
        }
        SDL_PushEvent(&e);
    };
    while (!session.quitRequested()) {
        for (const ScriptedTap& tap : options.taps) {
            if (session.frames() + 1 == tap.frame) {
                pushMouse(SDL_MOUSEMOTION, tap);
                pushMouse(SDL_MOUSEBUTTONDOWN, tap);
            } else if (session.frames() + 1 == tap.frame + 2) {
                pushMouse(SDL_MOUSEBUTTONUP, tap);
            }
        }
        session.Frame();
        if (options.frames > 0 && session.frames() >= options.frames) {
            if (screenshot && !session.SaveScreenshot(options.screenshotFile)) {
                std::cerr << "zendrift: cannot write " << options.screenshotFile << "\n";
                return 1;
            }
            break;
        }
        session.Present();
    }
    return 0;
}

}  // namespace zd
