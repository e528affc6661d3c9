#pragma once
// The viewer's control of a replay in the window: Space or P holds it and
// lets it go on, the right arrow (or the full stop) steps one frame while it
// is held, 1, 2 and 4 set the speed, Escape closes the window. It takes every
// event of the window but its closing and resizing, so the viewer's keys,
// pointer, focus and minimising never reach the game; it never runs the
// engine past the recording's last frame. The title shows the frame, the
// speed and, at the end, whether every check matched; the result and the
// verdict are printed once, at the end or where the viewer stopped.

#include <iosfwd>

#include "platform/desktop/WatchControl.h"

class HeadlessDriveWatch;
class Replayer;

namespace zd {
class Engine;
}

class ReplayControl final : public zd::WatchControl {
  public:
    ReplayControl(zd::Engine& engine, Replayer& replayer, HeadlessDriveWatch& watch, std::ostream& out)
        : engine_(engine), replayer_(replayer), watch_(watch), out_(out) {}

    bool TakeEvent(const SDL_Event& e) override;
    int EngineFrames() override;
    void Report();

    int speed() const { return speed_; }
    bool held() const { return held_; }

  private:
    void Key(int key);
    void Title();

    zd::Engine& engine_;
    Replayer& replayer_;
    HeadlessDriveWatch& watch_;
    std::ostream& out_;
    int speed_ = 1;      // engine frames per window frame: 1, 2 or 4
    bool held_ = false;  // the viewer holds the replay
    bool step_ = false;  // one frame asked for while held
    bool reported_ = false;
};
