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
    if (mouseAsTouch) SetFinger(0, held, position);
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
        if (!f.down && !f.wasDown) continue;
        Touch& t = touches_[static_cast<std::size_t>(touchCount_++)];
        t.fingerId = id;
        t.position = f.position;
        if (f.down && !f.wasDown) {
            t.phase = TouchPhase::Began;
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
