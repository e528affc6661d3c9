#pragma once
// A run that is watched rather than played (a replay) takes the window's
// events before the game's input does, and sets how many engine frames each
// window frame runs: none while it is held, one, or more to watch it faster.

union SDL_Event;

namespace zd {

class WatchControl {
  public:
    virtual ~WatchControl() = default;
    // Sees every window event first; true keeps it from the game and from
    // the service panels.
    virtual bool TakeEvent(const SDL_Event& event) = 0;
    // Engine frames to run in this window frame, >= 0 (0 holds the picture
    // and the sound).
    virtual int EngineFrames() = 0;
};

}  // namespace zd
