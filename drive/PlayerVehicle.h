#pragma once
// Finding the player's car and its vehicle behaviour, for the interface
// pieces (pedal, dashboard) that plug themselves into it.

namespace zd {
class Engine;
class VehicleController;
}  // namespace zd

// The vehicle behaviour of the active node tagged "kocsi" (on the node, else
// below it, else above it), or null when there is no such car.
zd::VehicleController* FindPlayerVehicle(zd::Engine& engine);
