#pragma once
// The moment of a crash, as the player sees and hears it, on a node of the
// player's car beside an audio source and the sparks' particle system: when
// the run ends (a crash, or the car off the road) the crash sound plays, the
// sparks fly and the main camera's shake jolts; when the results panel comes
// up the game-over sound plays. It only watches the drive game controller;
// the run's end and its timing are the controller's and the crash
// reaction's.

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace zd {
class ParticleSystem;
}

class CrashFeedback final : public zd::Behaviour {
    ZD_COMPONENT(CrashFeedback)
  public:
    // --- settings, in declared order
    zd::AssetRef crashSound{"audio/crash"};       // at the end of the run; default "audio/crash"
    zd::AssetRef resultsSound{"audio/gameover"};  // when the results show; default "audio/gameover"
    zd::Ref<zd::ParticleSystem> sparks;           // played at the end of the run; none by default
    float shakeStrength = 0.35f;                  // world units of the camera's jolt; default 0.35
    float shakeTime = 0.6f;                       // seconds the jolt takes to die away; default 0.6

    void Visit(zd::Fields& f) override;
    void Update() override;

  private:
    bool crashed_ = false;
    bool resultsShown_ = false;
};
