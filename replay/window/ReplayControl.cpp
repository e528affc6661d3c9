/*
 * Lets a viewer steer a replay by deciding how many engine frames run for each window frame. Key
 * presses change only the held, step and speed state; EngineFrames turns that state into a count
 * and caps it at the frames left. Once the replayer is done the count stays 0 and the result is
 * printed.
 */
#include "replay/window/ReplayControl.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "replay/HeadlessReplay.h"
#include "replay/Replayer.h"

bool ReplayControl::TakeEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // False leaves the event to the window's own handling; true swallows it here.
            return false;
        case SDL_WINDOWEVENT:
            // The window may be resized and closed; its focus and
            // minimising are the viewer's, not the recorded player's.
            return e.window.event != SDL_WINDOWEVENT_CLOSE && e.window.event != SDL_WINDOWEVENT_RESIZED &&
                   e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED;
        case SDL_KEYDOWN:
            // Repeats are dropped, or a Space kept down would flip between held and running.
            if (!e.key.repeat) Key(e.key.keysym.sym);
            return true;
        default:
            // Keys let go, the pointer, touches, the wheel, text, the
            // application going to the background: all the viewer's.
            return e.type != SDL_RENDER_TARGETS_RESET && e.type != SDL_RENDER_DEVICE_RESET;
    }
}

int ReplayControl::EngineFrames() {
    watch_.AfterFrame();
    if (replayer_.done()) {
        Report();
        return 0;
    }
    const long long left = replayer_.frames() - replayer_.frame();
    int frames = held_ ? (step_ ? 1 : 0) : speed_;
    // A step is spent by one call, so several presses between two calls still give one frame.
    step_ = false;
    // At 4x with 2 frames left this gives 2.
    frames = static_cast<int>(std::min<long long>(frames, left));
    // The frame count is seen only between batches: at 4x from frame 0 the title is renewed at 0,
    // 60, 120.
    if (frames > 0 && replayer_.frame() % 15 == 0) Title();
    return frames;
}

void ReplayControl::Report() {
    // Reached both from EngineFrames at the end and from the caller after the window closes; the
    // first call prints.
    if (reported_) return;
    reported_ = true;
    Title();
    ReplayOutcome outcome;
    outcome.started = true;
    outcome.result = watch_.Result();
    outcome.frames = replayer_.frame();
    outcome.checksMatched = replayer_.checksMatched();
    outcome.divergence = replayer_.divergence();
    if (!replayer_.done())
        out_ << "replay stopped before its end, at frame " << replayer_.frame() << " of "
             << replayer_.frames() << "\n";
    PrintReplayOutcome(out_, outcome);
    out_.flush();
}

void ReplayControl::Key(int key) {
    switch (key) {
        case SDLK_SPACE:
        case SDLK_p:
            held_ = !held_;
            break;
        case SDLK_RIGHT:
        case SDLK_PERIOD:
            // While the replay runs this stays false, so no step is left over for a later hold.
            step_ = held_;
            break;
        case SDLK_1:
            speed_ = 1;
            break;
        case SDLK_2:
            speed_ = 2;
            break;
        case SDLK_4:
            speed_ = 4;
            break;
        case SDLK_ESCAPE:
            engine_.application().Quit();
            break;
        default:
            break;
    }
    Title();
}

void ReplayControl::Title() {
    std::string title = "Zendrift replay: frame " + std::to_string(replayer_.frame()) + " of " +
                        std::to_string(replayer_.frames());
    // Divergence is tested first because done() is true for it as well.
    if (replayer_.diverged())
        title += ", diverged";
    else if (replayer_.done())
        title += ", ended, every check matched";
    else if (held_)
        title += ", held (space goes on, right arrow steps)";
    else
        title += ", " + std::to_string(speed_) + "x";
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowTitle(window, title.c_str());
}
