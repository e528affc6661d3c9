#pragma once
// A decorative trigger volume: when the player passes, it plays the sound
// on its own node and the animation clip "matrix_up".

#include "platform/core/Behaviour.h"

namespace Corvane::Player {

class matrixTrigger : public zd::Behaviour {
    ZD_COMPONENT(matrixTrigger)
  public:
    static constexpr const char* kClip = "matrix_up";

    void OnCreate() override;
    void OnVolumeEnter(zd::Collider& other) override;

  private:
    int playerLayer_ = -1;  // number of the layer "Player"
};

}  // namespace Corvane::Player
