#pragma once
// The application as the game sees it: screen size, background running,
// sleep timeout, quitting; pause and focus notifications reach every live
// behaviour through the engine.

namespace zd {

struct Application {
    int screenWidth = 1280;  // pixels
    int screenHeight = 720;  // pixels
    bool runInBackground = false;
    int sleepTimeout = -2;  // -1 never sleep, -2 system setting
    bool isPaused = false;
    bool isFocused = true;
    bool quitRequested = false;
    void Quit() { quitRequested = true; }
};

}  // namespace zd
