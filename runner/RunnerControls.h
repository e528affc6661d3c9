#pragma once
// The runner's keys and tilt, an addition of this project's own: it passes
// what the player presses to the driver and the player controller through
// their public operations.
// - Left/Right or A/D: one lane that way. At a turn that turns that way
//   (the driver's TurnAhead), the arrow keys take the turn instead.
// - Q/E: the turn ahead to the left or right, when it turns that way.
// - Up/W and Down/S: jump and slide, where the scene's driver enables them.
// - Escape: pauses a run, and resumes a paused one.
// - The device's tilt (the acceleration a phone or a browser reports, not
//   the one the desktop makes from the arrow keys) goes to the input
//   controller every frame of a run, as its sideways acceleration.
// A key acts when it goes down; one held since the scene loaded does nothing.
// Mouse and touch reach the screens through their buttons as they are.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"

namespace Corvane::Runner {

class RunnerControls : public zd::Behaviour {
    ZD_COMPONENT(RunnerControls)
  public:
    bool tilt = true;  // pass the device's tilt to the input controller; default true

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    // Whether any of `keys` went down this frame.
    bool Pressed(std::initializer_list<zd::KeyCode> keys) const;

    std::array<bool, static_cast<std::size_t>(zd::KeyCode::Count)> held_{};  // last frame's keys
    std::array<bool, static_cast<std::size_t>(zd::KeyCode::Count)> down_{};  // went down this frame
};

}  // namespace Corvane::Runner
