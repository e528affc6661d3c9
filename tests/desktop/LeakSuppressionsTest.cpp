// The leak suppressions must not hide our own leaks through SDL: a surface
// that is never freed is reported, one that is freed is not. Each case runs
// in a child process so that the leak check sees only what the case did.
// Only meaningful under LeakSanitizer (the sanitizer build).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "DesktopFixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The child's leak check: 1 when it found leaks after the suppressions, 0 when not.
int LeakCheckAfter(bool freeTheSurface) {
    const pid_t child = fork();
    if (child == 0) {
        zd::test::UseHeadlessDrivers();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(3);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) _exit(4);
        if (freeTheSurface) SDL_FreeSurface(surface);
        surface = nullptr;
        SDL_Quit();
        // Only the count matters here; the report itself goes to stderr.
        _exit(__lsan_do_recoverable_leak_check() != 0 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

TEST(LeakSuppressions, ASurfaceOurCodeNeverFreesIsReported) {
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(LeakCheckAfter(true), 0) << "SDL's own start and stop leaked past the suppressions";
    EXPECT_EQ(LeakCheckAfter(false), 1) << "a leaked SDL_Surface was suppressed";
#else
    GTEST_SKIP() << "leak checks run in the sanitizer build";
#endif
}

}  // namespace
