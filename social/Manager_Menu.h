#pragma once
// Menu-scene set-up of the social network: initialises it once per run.

#include "platform/core/Behaviour.h"

class Manager_Menu final : public zd::Behaviour {
    ZD_COMPONENT(Manager_Menu)
  public:
    void Start() override;
};
