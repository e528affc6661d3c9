/*
 * Translates SDL events into the engine's input state: mouse, touches, held keys and tilt. A frame
 * runs BeginEvents, then Handle for each event, then EndEvents. Presses and releases go through
 * slots that stretch a tap falling inside one batch over two frames, since the engine would
 * otherwise end the batch with no press to see. Keys are only recorded as flags by Handle and
 * reach the engine in EndEvents. Losing focus or being minimised lets go of everything held.
 */
#include "platform/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"

namespace zd {

InputMapper::InputMapper(Engine& engine, KeyTiltSettings tilt) : engine_(engine), tilt_(tilt) {
    // Until the host reports real sizes, window points and drawable pixels are taken as equal.
    SetViewSize({engine.application().screenWidth, engine.application().screenHeight},
                {engine.application().screenWidth, engine.application().screenHeight});
}

void InputMapper::SetViewSize(glm::ivec2 drawablePixels, glm::ivec2 windowPoints) {
    // At least 1 each way: a minimised window may report 0, and FromWindowPoints divides by the
    // window size.
    drawable_ = glm::max(drawablePixels, glm::ivec2(1));
    window_ = glm::max(windowPoints, glm::ivec2(1));
    engine_.application().screenWidth = drawable_.x;
    engine_.application().screenHeight = drawable_.y;
}

glm::vec2 InputMapper::FromWindowPoints(int x, int y) const {
    // With a 200x100 drawable in a 100x50 window the scale is 2, so point (10, 0) lands on pixel
    // centre (21.5, 1.5) from the top, returned as (21.5, 98.5).
    const float sx = static_cast<float>(drawable_.x) / static_cast<float>(window_.x);
    const float sy = static_cast<float>(drawable_.y) / static_cast<float>(window_.y);
    // The centre of the pixel under the pointer, counted from the bottom.
    const float px = std::floor((static_cast<float>(x) + 0.5f) * sx) + 0.5f;
    const float py = std::floor((static_cast<float>(y) + 0.5f) * sy) + 0.5f;
    return {px, static_cast<float>(drawable_.y) - py};
}

glm::vec2 InputMapper::FromNormalised(float x, float y) const {
    // SDL gives finger positions as fractions of the window from its top left. Clamping keeps a
    // touch past the edge on the screen; a y of 0.25 on 400 pixels becomes 300 from the bottom.
    const float px = std::clamp(x, 0.0f, 1.0f) * static_cast<float>(drawable_.x);
    const float py = std::clamp(y, 0.0f, 1.0f) * static_cast<float>(drawable_.y);
    return {px, static_cast<float>(drawable_.y) - py};
}

// Moves each slot on by one frame. A finger tapped inside batch 1 is still reported down there, is
// released at the start of batch 2, and its slot becomes free at the start of batch 3.
void InputMapper::BeginEvents() {
    Input& input = engine_.input();
    auto settle = [](Slot& s, auto&& release) {
        // Freeing comes before the pending release is carried out. In the other order a slot would
        // be released and freed in one pass, and a new finger could take it before the engine had
        // a frame with the release.
        if (s.releasedThisBatch) {
            s.releasedThisBatch = false;
            s.used = false;
        }
        s.pressedThisBatch = false;
        if (s.releasePending) {
            s.releasePending = false;
            s.down = false;
            s.releasedThisBatch = true;
            release(s);
        }
    };
    settle(mouse_, [&](Slot& s) { input.SetMouse(s.position, false); });
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        settle(fingers_[i], [&](Slot& s) {
            input.SetFinger(static_cast<int>(i), false, s.position);
            // The finger standing in for the mouse lets the button go with it, and the role
            // becomes vacant for a later touch.
            if (primaryFinger_ == static_cast<int>(i)) {
                input.SetMouse(s.position, false);
                primaryFinger_ = -1;
            }
        });
}

void InputMapper::Handle(const SDL_Event& e) {
    // Zero on either side matches: no window id set here accepts all windows, and SDL uses 0 for
    // events tied to none.
    auto ours = [&](std::uint32_t id) { return windowId_ == 0 || id == 0 || id == windowId_; };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (!ours(e.window.windowID)) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!engine_.application().isFocused) engine_.NotifyAppFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Key and button releases may go to another window once focus is lost, so held
                    // input is let go here, before the engine hears of the change.
                    ReleaseEverything();
                    if (engine_.application().isFocused) engine_.NotifyAppFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    ReleaseEverything();
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat adds nothing, since a key's flag stays set until it is released.
            if (!ours(e.key.windowID) || e.key.repeat) break;
            Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (!ours(e.button.windowID) || e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button != SDL_BUTTON_LEFT) break;
            MouseButton(e.type == SDL_MOUSEBUTTONDOWN, FromWindowPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (!ours(e.wheel.windowID) || e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL negates the values for a flipped wheel direction; this turns them back so
            // scrolling has one sign.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            engine_.input().AddMouseScroll(
                glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
            break;
        }
        case SDL_MOUSEMOTION:
            if (!ours(e.motion.windowID) || e.motion.which == SDL_TOUCH_MOUSEID) break;
            MouseMove(FromWindowPoints(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // A motion event passes false for both down and up.
            Finger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP,
                   FromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

void InputMapper::MouseButton(bool down, glm::vec2 position) {
    Input& input = engine_.input();
    mouse_.position = position;
    if (down) {
        // The button is already held, so only the stored position changes.
        if (mouse_.down) return;
        mouse_.down = true;
        mouse_.pressedThisBatch = true;
        input.SetMouse(position, true);
    } else if (mouse_.down) {
        // Pressed in this same batch: the release waits for the next BeginEvents. A press from an
        // earlier batch is released at once.
        if (mouse_.pressedThisBatch) {
            mouse_.releasePending = true;  // keep it down for one frame
            input.SetMouse(position, true);
        } else {
            mouse_.down = false;
            input.SetMouse(position, false);
        }
    }
}

void InputMapper::MouseMove(glm::vec2 position) {
    // Stored as well as sent, because a postponed release reports the latest position. While it is
    // pending the button still counts as down, so moves report it held.
    mouse_.position = position;
    engine_.input().SetMouse(position, mouse_.down);
}

void InputMapper::Finger(std::int64_t id, bool down, bool up, glm::vec2 position) {
    Input& input = engine_.input();
    if (!touchScreenSeen_) {
        // A touch screen: its fingers are the touches, and the first of them
        // stands in for the mouse, as on a phone.
        touchScreenSeen_ = true;
        if (input.mouseAsTouch) {
            // Until now the mouse may have been holding finger 0. It is lifted before slot 0 can
            // serve a real finger.
            if (mouse_.down) input.SetFinger(0, false, mouse_.position);
            input.mouseAsTouch = false;
        }
    }
    // Finds the slot by SDL's finger id. A press matches only a slot still down, so an id reused
    // right after a lift takes a fresh slot, while moves and lifts also match the slot just
    // released.
    int slot = -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].sdlFinger == id && (fingers_[i].down || !down))
            slot = static_cast<int>(i);
    if (slot < 0) {
        if (!down) return;  // an unknown finger moving or lifting
        for (std::size_t i = 0; i < fingers_.size() && slot < 0; ++i)
            if (!fingers_[i].used) slot = static_cast<int>(i);
        // With all slots taken the finger is ignored, and its later moves and lift end at the
        // unknown-finger return above.
        if (slot < 0) return;  // more fingers than the engine tracks
    }
    Slot& s = fingers_[static_cast<std::size_t>(slot)];
    s.position = position;
    const bool primary = primaryFinger_ == slot;
    if (down) {
        if (s.down) return;
        s.used = true;
        s.sdlFinger = id;
        s.down = true;
        s.pressedThisBatch = true;
        input.SetFinger(slot, true, position);
        // Only a finger that lands with no other one down takes the mouse role. If two are down
        // and the first lifts, the second does not inherit it; the mouse stays up until all
        // fingers have lifted and a new one lands.
        bool anyOther = false;
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            anyOther = anyOther || (static_cast<int>(i) != slot && fingers_[i].down);
        if (!anyOther && primaryFinger_ < 0) {
            primaryFinger_ = slot;
            input.SetMouse(position, true);
        }
    } else if (up) {
        // A second lift, or one already postponed, changes nothing more.
        if (!s.down || s.releasePending) return;
        if (s.pressedThisBatch) {
            // A tap within one batch is kept down for this frame, as with the mouse button, and
            // BeginEvents finishes it.
            s.releasePending = true;
            input.SetFinger(slot, true, position);
            if (primary) input.SetMouse(position, true);
        } else {
            s.down = false;
            // Keeps the slot reserved until the next BeginEvents, so its release is not
            // overwritten by a new press in this batch.
            s.releasedThisBatch = true;
            input.SetFinger(slot, false, position);
            if (primary) {
                input.SetMouse(position, false);
                primaryFinger_ = -1;
            }
        }
    } else if (s.down) {
        input.SetFinger(slot, true, position);
        if (primary) input.SetMouse(position, true);
    }
}

// Each physical key has its own flag, so with Left and A both held, letting go of one keeps the
// steering. Scancodes name positions on the keyboard, whatever its layout.
void InputMapper::Key(int scancode, bool down) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
            left_[0] = down;
            break;
        case SDL_SCANCODE_A:
            left_[1] = down;
            break;
        case SDL_SCANCODE_RIGHT:
            right_[0] = down;
            break;
        case SDL_SCANCODE_D:
            right_[1] = down;
            break;
        case SDL_SCANCODE_UP:
            pedal_[0] = down;
            break;
        case SDL_SCANCODE_W:
            pedal_[1] = down;
            break;
        case SDL_SCANCODE_SPACE:
            pedal_[2] = down;
            break;
        case SDL_SCANCODE_DOWN:
            brake_[0] = down;
            break;
        case SDL_SCANCODE_S:
            brake_[1] = down;
            break;
        case SDL_SCANCODE_ESCAPE:
            escape_ = down;
            break;
        case SDL_SCANCODE_Q:
            turn_[0] = down;
            break;
        case SDL_SCANCODE_E:
            turn_[1] = down;
            break;
        default:
            break;
    }
}

// Runs after the batch's last event, because it sends the final key state and steps the key tilt
// once by the frame's time.
void InputMapper::EndEvents(float realDelta) {
    const bool left = left_[0] || left_[1], right = right_[0] || right_[1];
    tilt_.Step(left, right, realDelta);
    // Key tilt keeps priority after release until it has returned to exactly 0; only then does a
    // device's reading take over, so the two are not mixed.
    const bool keyTilt = left || right || tilt_.tilt() != 0.0f;
    const bool device = hasDevice_ && !keyTilt;
    engine_.input().SetAcceleration(device ? device_ : tilt_.acceleration(), device);

    // The held keys as the game reads them, written every frame so a key let
    // go while the window was away reads released.
    Input& input = engine_.input();
    input.SetKey(KeyCode::UpArrow, pedal_[0]);
    input.SetKey(KeyCode::W, pedal_[1]);
    input.SetKey(KeyCode::Space, pedal_[2]);
    input.SetKey(KeyCode::DownArrow, brake_[0]);
    input.SetKey(KeyCode::S, brake_[1]);
    input.SetKey(KeyCode::LeftArrow, left_[0]);
    input.SetKey(KeyCode::A, left_[1]);
    input.SetKey(KeyCode::RightArrow, right_[0]);
    input.SetKey(KeyCode::D, right_[1]);
    input.SetKey(KeyCode::Escape, escape_);
    input.SetKey(KeyCode::Q, turn_[0]);
    input.SetKey(KeyCode::E, turn_[1]);
}

void InputMapper::SetPaused(bool minimised) {
    // Several window events can report one change, such as minimised followed by hidden; the
    // engine is told once.
    if (minimised == minimised_) return;
    minimised_ = minimised;
    engine_.NotifyAppPause(minimised_);
}

// Follows the same one-frame rule as ordinary releases: a press from this batch is postponed to
// the next BeginEvents, and an older one ends now.
void InputMapper::ReleaseEverything() {
    Input& input = engine_.input();
    if (mouse_.down && !mouse_.releasePending) {
        if (mouse_.pressedThisBatch) {
            mouse_.releasePending = true;
        } else {
            mouse_.down = false;
            input.SetMouse(mouse_.position, false);
        }
    }
    // Goes through Finger as a lift, which also settles the mouse role; one already waiting for
    // its release is left alone there.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down) Finger(fingers_[i].sdlFinger, false, true, fingers_[i].position);
    // Clearing the flags is enough for keys, as EndEvents writes them all to the engine. The pedal
    // has three keys, so it is cleared apart from the pairs.
    for (bool* keys : {left_, right_, brake_, turn_}) keys[0] = keys[1] = false;
    pedal_[0] = pedal_[1] = pedal_[2] = false;
    escape_ = false;
}

}  // namespace zd
