#pragma once
// A key that presses an on-screen button, so that a desktop player (or a
// phone's back key) reaches the same screen a tap does: when `key` goes
// down, the first of `buttons` that a tap at its centre would reach (shown,
// interactable, not covered by another control or panel) is pressed, as a
// click on it would be. One key press presses at most one button. The race
// scenes give Escape their pause button and, under the pause panel, its
// resume button, so Escape pauses and resumes through the scene's own screen.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace zd {
class Button;
}

class KeyShortcut final : public zd::Behaviour {
    ZD_COMPONENT(KeyShortcut)
  public:
    // --- settings, in declared order
    zd::KeyCode key = zd::KeyCode::Escape;     // the key; default Escape
    std::vector<zd::Ref<zd::Button>> buttons;  // tried in order; the first a tap would reach is pressed

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

    // The first of `buttons` a tap at its centre would reach now, or null.
    zd::Button* Reachable() const;

  private:
    bool held_ = false;  // the key was down at the previous frame
};
