#pragma once
// Shows the default interstitial on every third appearance of the node that
// carries it (the results panel), counted across scenes and program runs in
// the stored key "adc".

#include "platform/core/Behaviour.h"

class ad : public zd::Behaviour {
    ZD_COMPONENT(ad)
  public:
    int counter = 0;  // this appearance's number in the cycle of three

    void Start() override;

  private:
    zd::Routine ShowSoon();
};
