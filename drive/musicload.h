#pragma once
// Applies the stored music volume ("Musicsave", 0.7 when absent) to the audio source on its node.

#include "platform/core/Behaviour.h"

class musicload : public zd::Behaviour {
    ZD_COMPONENT(musicload)
  public:
    float vol = 0.0f;  // the volume applied

    void Start() override;
};
