/*
 * Queues social dialogs and paints one panel at a time over the game, a running ad ahead of any
 * dialog. Update fills the queue, Draw paints the ad or else the queue's front, and Handle turns a
 * tap on the control into Press, which closes the ad or drops that front dialog. Draw and Press
 * must choose in the same order, or a tap would close a panel other than the one shown. Handle
 * tests taps against the screen size kept by the last Draw.
 */
#include "platform/desktop/ServiceOverlays.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/desktop/Gl.h"

#include "platform/ads/Advertising.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/desktop/DialogText.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/InputMapper.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/social/SocialSdk.h"

namespace zd {
namespace {

// Null when the engine has no Advertising, so every caller tests the result before asking for its
// overlay.
LocalAdNetwork* LocalAds(Engine& engine) {
    Advertising* ads = engine.Find<Advertising>();
    return ads ? ads->networkAs<LocalAdNetwork>() : nullptr;
}

}  // namespace

ServiceOverlays::ServiceOverlays(QuadBatch& batch, FontLibrary& fonts) : batch_(batch), fonts_(fonts) {
    lines_.reserve(8);
}

bool ServiceOverlays::AdShowing(Engine& engine) const {
    const LocalAdNetwork* ads = LocalAds(engine);
    return ads && ads->overlay().has_value();
}

bool ServiceOverlays::active(Engine& engine) const {
    return AdShowing(engine) || !dialogs_.empty();
}

// Draw and Handle both take the rectangle from here, so the painted control and the tappable one
// agree. At 1280x720 it is 204.8 by 57.6 with its corner at (537.6, 144); a 640 wide screen would
// give 102.4, so the 120 minimum applies.
Rect ServiceOverlays::controlRect(glm::ivec2 screen) const {
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    const float bw = std::max(120.0f, w * 0.16f), bh = std::max(44.0f, h * 0.08f);
    return {w * 0.5f - bw * 0.5f, h * 0.2f, bw, bh};
}

void ServiceOverlays::Press(Engine& engine) {
    if (LocalAdNetwork* ads = LocalAds(engine); ads && ads->overlay()) {
        ads->Close();
        return;
    }
    if (!dialogs_.empty()) dialogs_.pop_front();
}

bool ServiceOverlays::Handle(Engine& engine, const InputMapper& mapper, const SDL_Event& e) {
    if (!active(engine)) {
        // Forgets a press left over from a panel that has gone, so a later release cannot trigger
        // the next panel's control.
        pressedOnControl_ = false;
        return false;
    }
    glm::vec2 at{0.0f};
    bool down = false, up = false;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events; these are swallowed because the finger
            // events below already handle the tap.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            at = mapper.FromWindowPoints(e.button.x, e.button.y);
            down = e.type == SDL_MOUSEBUTTONDOWN;
            up = !down;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            at = mapper.FromNormalised(e.tfinger.x, e.tfinger.y);
            down = e.type == SDL_FINGERDOWN;
            up = !down;
            break;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;  // keys and window events still reach the game
    }
    const bool over = controlRect(screen_).Contains(at);
    if (down) pressedOnControl_ = over;
    if (up) {
        // Both press and release must land on the control: sliding off before letting go cancels,
        // and sliding on from outside does nothing.
        if (pressedOnControl_ && over) Press(engine);
        pressedOnControl_ = false;
    }
    return true;
}

// Dialogs join at the back and are shown from the front, in the order taken; those that arrive
// during an ad wait behind it.
void ServiceOverlays::Update(Engine& engine) {
    SocialSdk* sdk = engine.Find<SocialSdk>();
    if (!sdk) return;
    // Only a network already installed is asked; the overlay never installs one.
    for (SocialDialog& d : sdk->network().TakeDialogs()) dialogs_.push_back(std::move(d));
}

void ServiceOverlays::Draw(Engine& engine, glm::ivec2 screen) {
    screen_ = screen;
    if (LocalAdNetwork* ads = LocalAds(engine); ads && ads->overlay()) {
        const AdOverlay& o = *ads->overlay();
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, o.remaining)));
        title_ = o.rewarded ? "Rewarded video" : "Advertisement";
        body_ = (o.rewarded ? "Watch to the end for your reward\n" : "") + std::string("Ends in ") +
                std::to_string(seconds) + " s";
        Panel(screen, title_, body_, o.rewarded ? "Skip" : "Close");
        return;
    }
    if (dialogs_.empty()) return;
    // The text is composed again on each draw, as the dialog stays at the front until Press
    // removes it.
    ComposeDialogText(dialogs_.front(), dialog_);
    Panel(screen, dialog_.title, dialog_.body, dialog_.control, dialog_.columns);
}

// Sets the GL state it needs and does not put the earlier state back, so whatever draws next must
// set its own.
void ServiceOverlays::Panel(glm::ivec2 screen, const std::string& title, const std::string& body,
                            const std::string& control, std::span<const std::string> columns) {
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: the 0.6 shade gives 0.6 + 1 *
    // 0.4 = 1, where the colour factors would give 0.36 + 0.4 = 0.76.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Begin(glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    batch_.SetTexture(0);
    batch_.Rect(0.0f, 0.0f, w, h, {0.0f, 0.0f, 0.0f, 0.6f});
    const Rect panel{w * 0.15f, h * 0.12f, w * 0.7f, h * 0.76f};
    batch_.Rect(panel.xMin(), panel.yMin(), panel.xMax(), panel.yMax(), {0.1f, 0.12f, 0.16f, 0.97f});
    const Rect c = controlRect(screen);
    batch_.Rect(c.xMin(), c.yMin(), c.xMax(), c.yMax(), {0.25f, 0.55f, 0.9f, 1.0f});
    // Wraps the string to the box's width and centres each line. lines_ is refilled by each call,
    // so a string must be emitted before the next is broken; without a font the text is left out.
    auto text = [&](const std::string& s, FontStyle style, int size, const Rect& box, TextAnchor anchor) {
        FontAtlas* font = fonts_.Get(std::string(), style, size);
        if (!font) return;
        BreakLines(*font, s, 1.0f, box.width, lines_);
        TextPlacement p;
        p.box = box;
        p.anchor = anchor;
        p.lineAlign = 0.5f;
        EmitText(batch_, *font, s, lines_, p);
    };
    const int big = std::max(14, screen.y / 14), small = std::max(12, screen.y / 26);
    text(title, FontStyle::Bold, big, {panel.x, panel.yMax() - h * 0.2f, panel.width, h * 0.15f},
         TextAnchor::MiddleCenter);
    // Columns that are all empty count as none. An empty span gives false too, which keeps the
    // division by columns.size() below from seeing zero.
    const bool listed =
        std::any_of(columns.begin(), columns.end(), [](const std::string& s) { return !s.empty(); });
    if (!listed) {
        text(body, FontStyle::Normal, small,
             {panel.x + 20.0f, c.yMax() + 10.0f, panel.width - 40.0f, h * 0.3f}, TextAnchor::MiddleCenter);
    } else {
        // The message under the title, the friends in columns beneath it.
        const float messageTop = panel.yMax() - h * 0.2f;
        text(body, FontStyle::Normal, small,
             {panel.x + 20.0f, messageTop - h * 0.1f, panel.width - 40.0f, h * 0.1f},
             TextAnchor::MiddleCenter);
        // The columns fill the band between message and control: at 720 high, from 223.2 up to
        // 403.2.
        const float top = messageTop - h * 0.12f, bottom = c.yMax() + h * 0.03f;
        const float inset = panel.width * 0.08f;
        const float width = (panel.width - 2.0f * inset) / static_cast<float>(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            text(columns[i], FontStyle::Normal, small,
                 {panel.x + inset + width * static_cast<float>(i), bottom, width, top - bottom},
                 TextAnchor::UpperCenter);
    }
    text(control, FontStyle::Bold, small, c, TextAnchor::MiddleCenter);
    batch_.Flush();
}

}  // namespace zd
