/*
 * Turns raw mouse, finger and scroll state into per-frame presses, releases and touch phases.
 * SetMouse and SetFinger overwrite the raw state; BeginFrame compares it with what it saw last
 * time and publishes the result. Feed and SetFeed copy the raw side out and in, so a feed has to
 * be set before BeginFrame to count for that frame.
 */
#include "platform/core/Input.h"

namespace zd {

void Input::SetFinger(int fingerId, bool down, glm::vec2 position) {
    if (fingerId < 0 || fingerId >= kMaxTouches) return;
    Finger& f = fingers_[static_cast<std::size_t>(fingerId)];
    f.down = down;
    f.position = position;
}

void Input::SetMouse(glm::vec2 position, bool held) {
    mouse_ = position;
    mouseHeldRaw_ = held;
    // The mouse drives finger 0, replacing any state already set for that id.
    if (mouseAsTouch) SetFinger(0, held, position);
}

InputFeed Input::Feed() const {
    static_assert(std::tuple_size_v<decltype(InputFeed::fingers)> == kMaxTouches);
    static_assert(static_cast<int>(KeyCode::Count) <= 32);
    InputFeed feed;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        feed.fingers[i] = {fingers_[i].down, fingers_[i].position};
    feed.mouse = mouse_;
    feed.mouseHeld = mouseHeldRaw_;
    feed.mouseAsTouch = mouseAsTouch;
    feed.acceleration = acceleration_;
    for (std::size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k]) feed.keys |= 1u << k;
    // Takes the pending scroll, not the published delta: BeginFrame empties it, so a feed taken
    // afterwards would miss that frame's scroll.
    feed.scroll = scrollPending_;
    return feed;
}

void Input::SetFeed(const InputFeed& feed) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        fingers_[i].down = feed.fingers[i].down;
        fingers_[i].position = feed.fingers[i].position;
    }
    mouse_ = feed.mouse;
    mouseHeldRaw_ = feed.mouseHeld;
    mouseAsTouch = feed.mouseAsTouch;
    acceleration_ = feed.acceleration;
    for (std::size_t k = 0; k < keys_.size(); ++k) keys_[k] = (feed.keys >> k & 1u) != 0;
    scrollPending_ = feed.scroll;
}

void Input::BeginFrame() {
    scrollDelta_ = scrollPending_;
    scrollPending_ = {0.0f, 0.0f};
    mouseDown_ = mouseHeldRaw_ && !mouseWasHeld_;
    mouseUp_ = !mouseHeldRaw_ && mouseWasHeld_;
    mouseHeld_ = mouseHeldRaw_;
    mouseWasHeld_ = mouseHeldRaw_;

    touchCount_ = 0;
    for (int id = 0; id < kMaxTouches; ++id) {
        Finger& f = fingers_[static_cast<std::size_t>(id)];
        // A lifted finger is still reported for one frame as Ended, then skipped. Reported touches
        // are packed: fingers 0 and 2 alone fill slots 0 and 1.
        if (!f.down && !f.wasDown) continue;
        Touch& t = touches_[static_cast<std::size_t>(touchCount_++)];
        t.fingerId = id;
        t.position = f.position;
        if (f.down && !f.wasDown) {
            t.phase = TouchPhase::Began;
            // lastPosition may date from an earlier touch, so no movement is derived from it here.
            t.deltaPosition = {0.0f, 0.0f};
        } else if (!f.down) {
            t.phase = TouchPhase::Ended;
            t.deltaPosition = f.position - f.lastPosition;
        } else {
            t.deltaPosition = f.position - f.lastPosition;
            t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) ? TouchPhase::Moved
                                                                               : TouchPhase::Stationary;
        }
        f.wasDown = f.down;
        f.lastPosition = f.position;
    }
}

}  // namespace zd
