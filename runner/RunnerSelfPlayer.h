#pragma once
// A simple player of the runner for runs nobody plays (the headless run, a
// demonstration): each frame of a run it looks along the track ahead and
// presses what a person would, through the driver and the player
// controller's public operations:
// - lanes: it keeps to a lane without an obstacle nearby ahead, among
//   those the one with the most coins ahead (a power-up counts as five);
//   one lane at a time, and not twice within
//   laneChangeGap seconds;
// - turns: it asks the driver for the turn ahead, to its only side or, at
//   a branch, to a side drawn at random;
// - where the driver jumps and slides, it jumps over a gap or a jump
//   obstacle in its lane and slides under a duck obstacle it cannot leave.

#include <vector>

#include "platform/core/Behaviour.h"

namespace Corvane::InfiniteObjects {
class CoinObject;
class ObstacleObject;
class PowerUpObject;
}  // namespace Corvane::InfiniteObjects

namespace Corvane::Runner {

class RunnerSelfPlayer : public zd::Behaviour {
    ZD_COMPONENT(RunnerSelfPlayer)
  public:
    // --- settings, in declared order
    float lookAhead = 30.0f;     // world units ahead it reads the lanes; default 30
    float danger = 14.0f;        // world units ahead an obstacle makes its lane one to leave; default 14
    float laneChangeGap = 0.2f;  // seconds between two lane changes at least; default 0.2
    float jumpDistance = 2.0f;   // world units ahead of a gap or jump obstacle it jumps; default 2

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void Update() override;

  private:
    std::vector<InfiniteObjects::ObstacleObject*> obstacles_;  // the frame's look-ups, kept for their room
    std::vector<InfiniteObjects::CoinObject*> coins_;
    std::vector<InfiniteObjects::PowerUpObject*> powerUps_;
    float lastLaneChange_ = -1000.0f;  // game time of the last lane change
    int groundMask_ = 0;               // the layers the player stands on
};

}  // namespace Corvane::Runner
