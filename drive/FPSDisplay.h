#pragma once
// A testing overlay: real time since start and the frames counted since the program started.

#include "platform/core/Behaviour.h"

class FPSDisplay : public zd::Behaviour {
    ZD_COMPONENT(FPSDisplay)
  public:
    static int frames;  // frames counted since program start, shared by all instances

    void Update() override;
    void OnImmediateGui() override;
};
