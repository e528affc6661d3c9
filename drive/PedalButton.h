#pragma once
// The on-screen accelerator, and the car's controls: it plugs itself into
// the player car's vehicle behaviour as its input source. A pointer that goes
// down on the button holds the pedal until that pointer comes up, wherever it
// has moved to; the pedal position then rises (or falls) at `sensitivity`
// per second of game time, so with the default it takes a third of a second
// from released to floored. On a desktop the up arrow, W or Space held press
// it as well. Steering comes from tilting the device: its sideways
// acceleration, half a g giving full steering by default, turned into the
// car's steering by `steering` (see TiltSteering).
//
// A driver that sits on the car itself (a self-driving controller, a test's
// cruise control) outranks the pedal: the pedal then leaves the car's input
// alone, whichever of them starts first.
//
// A button hidden, disabled or left by the application lets the pedal go
// (and drops it at once while hidden), so the car never keeps driving on a
// press that can no longer come up.

#include <glm/vec2.hpp>

#include "drive/TiltSteering.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Vehicle.h"

class PedalButton final : public zd::Behaviour, public zd::VehicleInputSource {
    ZD_COMPONENT(PedalButton)
  public:
    // --- settings, in declared order
    float sensitivity = 3.0f;          // change of the pedal position per second, >= 0; default 3
    float steeringSensitivity = 2.0f;  // steering per g of sideways tilt; default 2 (half a g: full)
    TiltSteering steering;             // how the tilt steers the car

    // --- run state
    float input = 0.0f;     // the pedal position, [0, 1]
    bool pressing = false;  // a pointer went down on the button and has not come up
    bool keyHeld = false;   // an accelerator key (up arrow, W, Space) is held this frame

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

    // The pointer events.
    void OnPointerDown() override;
    void OnPointerUp();

    // --- the car's input source
    float Pedal() override { return input; }
    float Steering() override;
    // The player's steering share from the tilt, [-1, 1] (negative left).
    float TiltShare() const;

    // The car this pedal drives, or null.
    zd::VehicleController* vehicle() const { return vehicle_.get(); }

  private:
    static constexpr int kNoPointer = -1;
    static constexpr int kMousePointer = -2;

    void TrackPointer();
    bool AcceleratorKeyHeld() const;
    static bool DrivenFromTheCar(const zd::VehicleController& car, const zd::VehicleInputSource* self);
    bool Over(glm::vec2 screen) const;
    void Connect();

    zd::Ref<zd::VehicleController> vehicle_;
    int pointer_ = kNoPointer;  // the finger (or the mouse) holding the pedal
};
