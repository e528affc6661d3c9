#pragma once
// The panels the front end owes the local services, drawn over everything:
// the local ad network's interstitial and rewarded video (a dark panel with
// a countdown and a Close or Skip control that ends it early) and the local
// social network's invite and share dialogs (a panel with what was asked and
// an OK control; an invite lists the friends it offers, a share shows the
// post's headline once, with any caption that says more, and its link).
// While a panel is up it takes the pointer, so taps do not reach the game
// beneath it.

#include <deque>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/desktop/DialogText.h"
#include "platform/desktop/TextLayout.h"
#include "platform/math/Rect.h"
#include "platform/social/SocialNetwork.h"

union SDL_Event;

namespace zd {

class Engine;
class FontLibrary;
class InputMapper;
class QuadBatch;

class ServiceOverlays {
  public:
    ServiceOverlays(QuadBatch& batch, FontLibrary& fonts);

    // Before the frame's events reach the game: true when a panel took it.
    bool Handle(Engine& engine, const InputMapper& mapper, const SDL_Event& e);
    // After the engine's frame: collects new dialogs.
    void Update(Engine& engine);
    void Draw(Engine& engine, glm::ivec2 screen);
    bool active(Engine& engine) const;
    // Where the panel's control (Close, Skip, OK) is, in pixels from the bottom left.
    Rect controlRect(glm::ivec2 screen) const;
    std::size_t pendingDialogs() const { return dialogs_.size(); }

  private:
    bool AdShowing(Engine& engine) const;
    void Press(Engine& engine);
    void Panel(glm::ivec2 screen, const std::string& title, const std::string& body,
               const std::string& control, std::span<const std::string> columns = {});

    QuadBatch& batch_;
    FontLibrary& fonts_;
    std::deque<SocialDialog> dialogs_;
    std::vector<TextLine> lines_;
    std::string title_, body_, control_;
    DialogText dialog_;
    glm::ivec2 screen_{1280, 720};
    bool pressedOnControl_ = false;
};

}  // namespace zd
