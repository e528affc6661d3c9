#pragma once
// A cover that removes its own node two seconds of game time after the scene starts.

#include "platform/core/Behaviour.h"

class loadscreen : public zd::Behaviour {
    ZD_COMPONENT(loadscreen)
  public:
    void Start() override;

  private:
    zd::Routine RemoveLater();
};
