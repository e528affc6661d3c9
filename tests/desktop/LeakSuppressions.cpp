// Mesa's GL drivers, fontconfig and the audio and X libraries keep
// allocations until the process ends. LeakSanitizer is told to ignore those
// libraries (and only those), so leaks of our own still fail the tests.
//
// SDL2, SDL2_ttf and SDL2_mixer are not listed. Our own surfaces, fonts and
// sounds are allocated inside them, so naming one of them would hide those
// (a surface never freed is 256 KB no test would see); their functions have
// no names in the distribution's build, so no narrower entry can be written;
// and nothing they allocate themselves is left after SDL_Quit
// (LeakSuppressionsTest checks both).
//
// Mesa unloads its driver when the last display closes, and a leak from an
// unloaded library has no name to match; so the software driver is loaded
// once more here and never let go, which keeps its name on its leaks.

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libglapi\n"
           "leak:libepoxy\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libpulse\n"
           "leak:libasound\n";
}

namespace {

const bool kDriverPinned = [] {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
        if (dlopen(path, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL)) return true;
    return false;
}();

}  // namespace
