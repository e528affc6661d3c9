#pragma once
// An engine with a desktop session on SDL's offscreen video driver (GL
// through EGL, no display needed) and a silent audio driver, set from inside
// the test so that ctest needs no environment of its own.

#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/GlWindow.h"
#include "platform/services/Log.h"

namespace zd::test {

inline void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A mouse or key event for the session's window, pushed through SDL's queue.
inline void PushMouse(DesktopSession& s, Uint32 type, int x, int yFromTop) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = s.window().id();
        e.motion.x = x;
        e.motion.y = yFromTop;
        e.motion.state = 0;
    } else {
        e.button.windowID = s.window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = yFromTop;
    }
    SDL_PushEvent(&e);
}

inline void PushKey(DesktopSession& s, Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = s.window().id();
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

inline void PushFinger(Uint32 type, SDL_FingerID id, float x, float yFromTop) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = yFromTop;
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

}  // namespace zd::test
