#pragma once
// The music volume slider: shows the stored "Musicsave" (0.7 when absent)
// and stores every change; the next scene's music picks it up.

#include "platform/core/Behaviour.h"

class musicop : public zd::Behaviour {
    ZD_COMPONENT(musicop)
  public:
    float slider1 = 0.0f;  // the last value saved

    static void Describe(zd::TypeBuilder<musicop>& t) { t.Method("Musicsave", &musicop::Musicsave); }
    void OnCreate() override;
    void Musicsave();
};
