#pragma once
// The command line of `zendrift`.

#include <optional>
#include <string>
#include <vector>

namespace zd {

// A click the run makes by itself, as --tap gives it.
struct AppTap {
    int x = 0, y = 0;  // window pixels from the top left
    int frame = 1;     // the frame it is pressed at (1 is the first)
};

struct AppOptions {
    bool headless = false;     // --headless: never open a window
    std::string settingsFile;  // --settings PATH: the stored-settings database
    std::string dumpScene;     // --dump-scene NAME: print a loaded scene as its file format
    std::string scene;         // --scene NAME: start in this scene instead of the first one
    std::string screenshot;    // --screenshot FILE: render offscreen and write a PNG
    int frames = 0;            // --frames N: frames to run (0: until the run ends)
    std::string
        drive;  // --drive auto|straight: the race's car drives itself (lane changes, or the middle lane)
    std::vector<AppTap> taps;  // --tap X,Y@FRAME: a click at window pixel (X, Y from the top left) at a frame
    std::string record;        // --record FILE: write the run (its start and every frame's input) to FILE
    std::string replay;        // --replay FILE: play a recorded run back (in the window, or with --headless)
    bool help = false;         // --help
};

// Parses the arguments after the program name; on a mistake returns nothing
// and sets `error` to a message naming the argument.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace zd
