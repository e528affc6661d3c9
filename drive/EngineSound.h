#pragma once
// The engine's drone on the player's car: the looping audio source on the
// same node follows the vehicle's engine speed, from `idlePitch` and
// `idleVolume` at idle to `topPitch` and `topVolume` at the limiter. Once the
// run has ended it dies away over `fadeTime` seconds.

#include "platform/core/Behaviour.h"
#include "platform/core/CachedComponent.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/audio/AudioSource.h"

class EngineSound final : public zd::Behaviour {
    ZD_COMPONENT(EngineSound)
  public:
    // --- settings, in declared order
    float idlePitch = 0.7f;   // playback rate at idle; default 0.7
    float topPitch = 2.0f;    // playback rate at the limiter; default 2
    float idleVolume = 0.3f;  // [0, 1] at idle; default 0.3
    float topVolume = 0.6f;   // [0, 1] at the limiter; default 0.6
    float fadeTime = 0.8f;    // seconds it dies away in once the run has ended; default 0.8

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    float ended_ = 0.0f;                              // seconds since the run ended
    zd::CachedComponent<zd::AudioSource> source_;     // the drone on this node
    zd::CachedComponent<zd::VehicleController> car_;  // the vehicle whose engine speed it follows
};
