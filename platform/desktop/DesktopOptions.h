#pragma once
// How the desktop front end runs: window size, offscreen screenshots, pacing.

#include <string>
#include <vector>

namespace zd {

class WatchControl;

// A click the run makes by itself (screenshots of screens behind a button).
struct ScriptedTap {
    int x = 0, y = 0;  // window pixels from the top left
    int frame = 1;     // pressed at the start of this frame (1 is the first), released two frames later
};

struct DesktopOptions {
    int width = 1280;                // window width in pixels at start, > 0, default 1280
    int height = 720;                // window height in pixels at start, > 0, default 720
    std::string title = "Zendrift";  // window title
    std::string screenshotFile;      // when set: render offscreen, write this PNG after `frames` frames, quit
    int frames = 0;                  // frames to run, 0 until the window closes (screenshots: 0 means 1)
    bool offscreen = false;          // no visible window (SDL's offscreen driver; GL through EGL)
    bool vsync = true;               // wait for the display's refresh when it offers one
    int maxFramesPerSecond = 60;     // pacing when there is no vsync, 0 for as fast as possible
    bool realTime = true;            // drive the engine from the wall clock (false keeps its own clock)
    bool audio = true;               // open an audio device (the run goes on silent if none opens)
    std::string assetsFolder;        // shipped clips and pictures; empty: $ZD_ASSETS, else the source tree's
    std::string fontFile;            // default font; empty: the system's DejaVu Sans
    std::vector<ScriptedTap> taps;   // clicks made by the run itself, none by default
    WatchControl* watch = nullptr;   // a watched run's control of the events and the pace; none: played
};

}  // namespace zd
