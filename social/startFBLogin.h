#pragma once
// Logs in to the social network as soon as its scene starts.

#include "platform/core/Behaviour.h"

class startFBLogin final : public zd::Behaviour {
    ZD_COMPONENT(startFBLogin)
  public:
    void Start() override;
};
