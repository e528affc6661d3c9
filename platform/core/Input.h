#pragma once
// Input as the game reads it: touches with phase and movement, the device's
// acceleration and a mouse. A front end (or a test) feeds raw pointer state;
// the engine turns it into this frame's touches at the input step.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys a desktop front end passes on (a phone has none).
enum class KeyCode { UpArrow, DownArrow, LeftArrow, RightArrow, Space, W, A, S, D, Escape, Q, E, Count };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// What has been fed since the last input step: the raw state the engine
// turns into the frame's touches, pointer and keys. A run's recorder copies
// it at the frame's start and a replay puts it back, so that the frame reads
// the same input.
struct InputFeed {
    struct Finger {
        bool down = false;         // held on the screen
        glm::vec2 position{0.0f};  // pixels, origin bottom-left (where it lifted, once up)
        bool operator==(const Finger&) const = default;
    };
    std::array<Finger, 10> fingers{};  // by finger id
    glm::vec2 mouse{0.0f};             // pixels, origin bottom-left
    bool mouseHeld = false;            // the left button is down
    bool mouseAsTouch = true;          // the mouse also appears as finger 0
    glm::vec3 acceleration{0.0f};      // the device's, in g
    std::uint32_t keys = 0;            // one bit per held KeyCode, bit (1 << code)
    glm::vec2 scroll{0.0f};            // wheel notches waiting for the input step
    bool operator==(const InputFeed&) const = default;
};

class Input {
  public:
    static constexpr int kMaxTouches = 10;

    // --- what the game reads
    int touchCount() const { return touchCount_; }
    const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    glm::vec3 acceleration() const { return acceleration_; }
    // Whether acceleration() is the device's own (a phone's or a browser's
    // sensor), not one a front end makes from keys.
    bool accelerationFromDevice() const { return accelerationFromDevice_; }
    glm::vec2 mousePosition() const { return mouse_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    bool GetKey(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
    // The mouse wheel's turn this frame, in notches: +y turned away from the player.
    glm::vec2 mouseScrollDelta() const { return scrollDelta_; }

    // --- what a front end or a test feeds: the state of each finger now
    void SetFinger(int fingerId, bool down, glm::vec2 position);
    void SetMouse(glm::vec2 position, bool held);
    void SetAcceleration(glm::vec3 a, bool fromDevice = true) {
        acceleration_ = a;
        accelerationFromDevice_ = fromDevice;
    }
    // Wheel notches turned since the last frame; they add up until the input step.
    void AddMouseScroll(glm::vec2 notches) { scrollPending_ += notches; }
    void SetKey(KeyCode key, bool held) {
        if (key != KeyCode::Count) keys_[static_cast<std::size_t>(key)] = held;
    }
    // When set, the mouse also appears as finger 0 (a desktop without touch).
    bool mouseAsTouch = true;

    // The state fed so far, and all of it replaced at once (a replay).
    InputFeed Feed() const;
    void SetFeed(const InputFeed& feed);

    // Called by the engine once per frame at the input step.
    void BeginFrame();

  private:
    struct Finger {
        bool down = false;
        bool wasDown = false;
        glm::vec2 position{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    std::array<Finger, kMaxTouches> fingers_{};
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    glm::vec3 acceleration_{0.0f};
    bool accelerationFromDevice_ = true;
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    glm::vec2 mouse_{0.0f};
    glm::vec2 scrollPending_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    bool mouseHeldRaw_ = false;
    bool mouseHeld_ = false;
    bool mouseWasHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
};

}  // namespace zd
