#pragma once
// How the player's tilt steers the car on the drive mode's straight road
// (it runs along +z with its middle at x = 0). The tilt moves an aim line
// across the road, `shiftSpeed` units a second at full steering, never more
// than `laneLimit` from the middle nor more than that ahead of the car; the
// car is steered onto the aim line and runs straight along it. So a short
// tilt moves the car over a little, a held one changes lanes, and letting go
// leaves the car running straight in its new line; it never steers the car
// into the road's edge. At walking pace, going backwards or turned across
// the road the tilt steers the wheels plainly, and the aim follows the car.
//
// The car's own steering is speed-sensitive (full lock asks for a fixed
// sideways acceleration), so the turn it is asked for is worked out from
// that.

namespace zd {
class Fields;
class VehicleController;
}  // namespace zd

struct TiltSteering {
    // --- settings, in declared order
    float shiftSpeed = 12.0f;  // units per second the aim moves at full steering, >= 0; default 12
    float laneLimit = 4.0f;   // most the aim strays from the road's middle (the outer lanes), >= 0; default 4
    float settleTime = 0.4f;  // seconds in which the car closes in on the aim, >= 0 (0: plain steering); 0.4

    // --- run state
    float aim = 0.0f;  // x of the line the car is steered onto

    void Visit(zd::Fields& f);

    // Moves the aim by `seconds` of the player's steering `share` ([-1, 1]).
    void Step(float share, const zd::VehicleController& car, float seconds);
    // The car's steering, [-1, 1], for the player's steering `share` now.
    float Steering(float share, const zd::VehicleController& car) const;

  private:
    bool Guided(const zd::VehicleController& car) const;
};
