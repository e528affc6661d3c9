#pragma once
// A decorative trigger volume: when the player passes, it plays the sound
// on its own node.

#include "platform/core/Behaviour.h"

class matrix : public zd::Behaviour {
    ZD_COMPONENT(matrix)
  public:
    int playerLayer = -1;  // number of the layer "Player"

    void OnCreate() override;
    void OnVolumeEnter(zd::Collider& other) override;
};
