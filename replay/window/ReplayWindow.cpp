#include "replay/window/ReplayWindow.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/WatchControl.h"
#include "replay/ReplaySetup.h"
#include "replay/Replayer.h"

namespace {

class ReplayControl final : public zd::WatchControl {
  public:
    ReplayControl(zd::Engine& engine, Replayer& replayer, HeadlessDriveWatch& watch, std::ostream& out)
        : engine_(engine), replayer_(replayer), watch_(watch), out_(out) {}

    bool TakeEvent(const SDL_Event& e) override {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                // The window may be resized and closed; its focus and
                // minimising are the viewer's, not the recorded player's.
                return e.window.event != SDL_WINDOWEVENT_CLOSE && e.window.event != SDL_WINDOWEVENT_RESIZED &&
                       e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED;
            case SDL_KEYDOWN:
                if (!e.key.repeat) Key(e.key.keysym.sym);
                return true;
            default:
                // Keys let go, the pointer, touches, the wheel, text, the
                // application going to the background: all the viewer's.
                return e.type != SDL_RENDER_TARGETS_RESET && e.type != SDL_RENDER_DEVICE_RESET;
        }
    }

    int EngineFrames() override {
        watch_.AfterFrame();
        if (replayer_.done()) {
            Report();
            return 0;
        }
        const long long left = replayer_.frames() - replayer_.frame();
        int frames = held_ ? (step_ ? 1 : 0) : speed_;
        step_ = false;
        frames = static_cast<int>(std::min<long long>(frames, left));
        if (frames > 0 && replayer_.frame() % 15 == 0) Title();
        return frames;
    }

    // Prints the result and the verdict once: at the end, or where the viewer stopped.
    void Report() {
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
            out_ << "replay stopped by the viewer at frame " << replayer_.frame() << " of "
                 << replayer_.frames() << "\n";
        PrintReplayOutcome(out_, outcome);
        out_.flush();
    }

  private:
    void Key(SDL_Keycode key) {
        switch (key) {
            case SDLK_SPACE:
            case SDLK_p:
                held_ = !held_;
                break;
            case SDLK_RIGHT:
            case SDLK_PERIOD:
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

    void Title() {
        std::string title = "Zendrift replay: frame " + std::to_string(replayer_.frame()) + " of " +
                            std::to_string(replayer_.frames());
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

    zd::Engine& engine_;
    Replayer& replayer_;
    HeadlessDriveWatch& watch_;
    std::ostream& out_;
    int speed_ = 1;      // engine frames per window frame: 1, 2 or 4
    bool held_ = false;  // the viewer holds the replay
    bool step_ = false;  // one frame asked for while held
    bool reported_ = false;
};

}  // namespace

int ReplayInWindow(const Recording& recording, PrepareEngineFn prepare, zd::DesktopOptions desktop,
                   std::ostream& out) {
    zd::Engine engine(ReplayEngineOptions(recording));
    if (!prepare(engine) || !StartRecordedScene(engine, recording.header)) {
        out << "the recorded scene could not be started\n";
        return 1;
    }
    Replayer replayer(engine, recording);
    HeadlessDriveWatch watch = HeadlessDriveWatch::FindingTheGame(engine);
    ReplayControl control(engine, replayer, watch, out);
    desktop.watch = &control;
    desktop.realTime = false;  // the recorded frame time, whatever the window's pace
    desktop.title = "Zendrift replay";
    const int shown = zd::RunDesktop(engine, desktop);
    control.Report();
    return shown != 0 || replayer.diverged() ? 1 : 0;
}
