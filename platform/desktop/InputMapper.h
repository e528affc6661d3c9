#pragma once
// Turns SDL's events into what the engine reads: the mouse and touch screens
// as touches and the pointer, keys as a phone's tilt, the pedal and the
// engine's held keys (arrows, W A S D, space, Escape, Q and E), the window's focus and minimising as the
// application's focus and pause notifications. Escape is a key like the others: the game reads it (the race
// scenes press their pause button with it).
//
// Positions become drawable pixels with the origin at the bottom left, at the
// centre of the pixel under the pointer. A press and release that arrive
// between two frames would be invisible to the engine (it samples state once
// a frame), so such a release is held back to the next frame.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/KeyTilt.h"

union SDL_Event;

namespace zd {

class Engine;

class InputMapper {
  public:
    explicit InputMapper(Engine& engine, KeyTiltSettings tilt = {});

    // Once per frame, before the frame's events: applies releases held back
    // from the previous frame.
    void BeginEvents();
    // Feeds one event; events for other windows are ignored when a window id is set.
    void Handle(const SDL_Event& e);
    // After the frame's events, before the engine's frame: the tilt ramp over
    // `realDelta` seconds and the pedal keys.
    void EndEvents(float realDelta);

    // The window's drawable size in pixels and its size in points (they differ
    // on high-density screens); also the screen size the game reads.
    void SetViewSize(glm::ivec2 drawablePixels, glm::ivec2 windowPoints);
    void SetWindowId(std::uint32_t id) { windowId_ = id; }

    // Window points (SDL's mouse coordinates) and normalised finger positions
    // as drawable pixels from the bottom left.
    glm::vec2 FromWindowPoints(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;

    // The device's own acceleration (a browser's tilt, DeviceTilt.h): the
    // game reads it from now on whenever no tilt key is held or coming back.
    void SetDeviceAcceleration(glm::vec3 acceleration) {
        device_ = acceleration;
        hasDevice_ = true;
    }

    bool quitRequested() const { return quit_; }
    // Paused by minimising or going to the background; the engine has been told.
    bool paused() const { return minimised_; }
    float tilt() const { return tilt_.tilt(); }

  private:
    struct Slot {
        bool used = false;           // a finger is mapped here
        std::int64_t sdlFinger = 0;  // SDL's id of that finger
        bool down = false;
        bool pressedThisBatch = false;
        bool releasePending = false;     // released in the batch it was pressed in
        bool releasedThisBatch = false;  // its slot is not reused until the next batch
        glm::vec2 position{0.0f};
    };
    void MouseButton(bool down, glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void Finger(std::int64_t id, bool down, bool up, glm::vec2 position);
    void Key(int scancode, bool down);
    void SetPaused(bool minimised);
    void ReleaseEverything();

    Engine& engine_;
    std::uint32_t windowId_ = 0;
    glm::ivec2 drawable_{1280, 720};
    glm::ivec2 window_{1280, 720};

    Slot mouse_;
    std::array<Slot, 10> fingers_{};
    int primaryFinger_ = -1;  // the slot mirrored as the mouse on a touch screen
    bool touchScreenSeen_ = false;

    bool left_[2] = {false, false};          // left arrow, A
    bool right_[2] = {false, false};         // right arrow, D
    bool pedal_[3] = {false, false, false};  // up arrow, W, space
    bool brake_[2] = {false, false};         // down arrow, S
    bool escape_ = false;                    // Escape held
    bool turn_[2] = {false, false};          // Q, E
    KeyTilt tilt_;
    glm::vec3 device_{0.0f};  // SetDeviceAcceleration's, in g
    bool hasDevice_ = false;  // the device has told its acceleration

    bool minimised_ = false;
    bool quit_ = false;
};

}  // namespace zd
