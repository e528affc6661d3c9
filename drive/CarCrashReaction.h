#pragma once
// The game's part of the player's car, beside its vehicle behaviour: a
// trigger contact with a traffic car (a node on layer "kocsi") pins the car
// (freeze position Y + rotation X), ends the run, and three seconds of game
// time after the first contact silences the sound, stops game time and the
// chase camera. Without a drive game controller a contact only pins the car.
// The off-road guard ends a run the same way, through Crash().

#include "platform/core/Behaviour.h"

class CarCrashReaction final : public zd::Behaviour {
    ZD_COMPONENT(CarCrashReaction)
  public:
    zd::Ref<zd::Node> camera1;  // setting: the node carrying the chase camera

    // The chase camera's behaviour, stopped at the freeze.
    static constexpr const char* kChaseCameraType = "CarChaseCamera";

    void Visit(zd::Fields& f) override;
    void OnVolumeEnter(zd::Collider& other) override;

    // The reaction to one crash contact: pins the car, ends the run and, the
    // first time, starts the freeze three seconds on.
    void Crash();

  private:
    zd::Routine Freeze();

    bool freezing_ = false;  // the freeze is timed from the first contact only
};
