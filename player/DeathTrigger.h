#pragma once
// A trigger volume in a pit: the player falling into it ends the run (a
// pit death, after the end of the frame) through the run controller.

#include "platform/core/Behaviour.h"

namespace Corvane::Player {

class DeathTrigger : public zd::Behaviour {
    ZD_COMPONENT(DeathTrigger)
  public:
    void OnCreate() override;
    void OnVolumeEnter(zd::Collider& other) override;

  private:
    int playerLayer_ = -1;  // number of the layer "Player"
};

}  // namespace Corvane::Player
