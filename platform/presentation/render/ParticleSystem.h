#pragma once
// A particle effect as the game sees it: playing, paused or stopped, and how
// many particles are alive. Particles are emitted at `rateOverTime` per
// second of game time while playing and each lives `startLifetime` seconds;
// their motion is the front end's business.
//
// Stop ends emission at once (isPlaying turns false) and lets the living
// particles die out; Clear removes them. A system that does not loop emits
// for `duration` seconds and stops by itself once its last particle died.
// Play, Stop, Pause and Clear also act on the particle systems of the node's
// descendants unless told otherwise.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace zd {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem final : public Behaviour {
    ZD_COMPONENT(ParticleSystem)
  public:
    float duration = 5.0f;            // seconds of one emission cycle, > 0, default 5
    bool looping = true;              // start the next cycle when one ends
    bool playOnCreate = true;         // play whenever the node becomes active
    float startLifetime = 5.0f;       // seconds each particle lives, default 5
    float startSpeed = 5.0f;          // world units per second at emission, default 5
    float startSize = 1.0f;           // world units, default 1
    Color startColor = Color::white;  // colour at emission
    float rateOverTime = 10.0f;       // particles per second while emitting, >= 0, default 10
    int maxParticles = 1000;          // cap on living particles, default 1000

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds `count` particles now (up to the cap), playing or not.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(deaths_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return static_cast<float>(cycleTime_); }

    void Visit(Fields& f) override;

    // Runs the simulation by `dt` seconds; Update calls it with the frame's delta.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void PauseSelf();
    void EmitNow(int count);

    State state_ = State::Stopped;
    bool emitting_ = false;
    double clock_ = 0.0;          // seconds simulated, the particles' time base
    double cycleTime_ = 0.0;      // seconds into the emission cycle
    double toEmit_ = 0.0;         // fraction of a particle owed by the emission rate
    std::vector<double> deaths_;  // when each living particle dies, on clock_
};

}  // namespace zd
