#pragma once
// The keys that stand in for the car's controls on a desktop: up, W or space
// press the accelerator; down or S the brake; the sideways tilt the arrows
// (or A and D) give steers. The front end writes it every frame before the
// engine's; the car reads it as its input source:
//
//     car->SetInputSource(&engine.Get<DesktopPedal>());

#include "platform/core/EngineExtension.h"
#include "platform/physics/Vehicle.h"

namespace zd {

class Engine;

class DesktopPedal final : public EngineExtension, public VehicleInputSource {
  public:
    explicit DesktopPedal(Engine&) {}

    bool accelerator = false;  // an accelerator key is held
    bool brake = false;        // a brake key is held
    float steering = 0.0f;     // the key tilt as a fraction of its full travel, [-1, 1]

    float Pedal() override { return accelerator ? 1.0f : 0.0f; }
    float Brake() override { return brake ? 1.0f : 0.0f; }
    float Steering() override { return steering; }
};

}  // namespace zd
