// zendrift: the game's executable. Where there is no display it plays the
// drive scene headless with a self-driving car and prints the run's result.
// It loads no window, drawing or sound library: where a window may open (or
// for a screenshot) it hands the command line to zendrift-window beside it.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "Options.h"
#include "Program.h"

namespace {

// Whether a window might open here, asked without loading the front end: an
// X or Wayland server named in the environment, a video driver chosen by
// name, or a console display device. The window program asks for real and
// runs headless itself when none opens.
bool MayHaveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
        return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
               std::strcmp(driver, "evdev") != 0;
    }
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec);
}

// Replaces this process with the window program beside this one; returns
// only when that fails, after saying why.
void RunWindowProgram(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path window =
        (ec ? std::filesystem::path(argv[0]) : self).parent_path() / "zendrift-window";
    const std::string program = window.string();
    std::vector<char*> args(argv, argv + 1);
    args[0] = const_cast<char*>(program.c_str());
    for (char** a = argv + 1; *a; ++a) args.push_back(*a);
    args.push_back(nullptr);
    ::execv(program.c_str(), args.data());
    std::cerr << "zendrift: cannot start the window program " << program << " (" << std::strerror(errno)
              << "); running headless\n";
}

}  // namespace

int main(int argc, char** argv) {
    int exitStatus = 0;
    const auto options = zd::ReadCommandLine(argc, argv, exitStatus);
    if (!options) return exitStatus;
    const bool windowWanted = !options->headless && options->dumpScene.empty() &&
                              (!options->screenshot.empty() || MayHaveDisplay());
    if (windowWanted) RunWindowProgram(argv);
    if (!options->replay.empty()) return zd::ReplayWithoutWindow(*options);
    zd::Engine engine(zd::EngineOptionsFor(*options));
    return zd::RunWithoutWindow(engine, *options);
}
