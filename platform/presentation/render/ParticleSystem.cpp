/*
 * Tracks a particle effect as a list of death times on a private clock, with no positions or other
 * per-particle state. Play, Stop, Pause and Clear go to this system and optionally to those on
 * descendant nodes, changing state_ and the list. Each update advances the clock, drops expired
 * particles, then adds new ones at the emission rate.
 */
#include "platform/presentation/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace zd {

ZD_DEFINE_COMPONENT(ParticleSystem)

namespace {
// Visits depth first and descends through nodes that have no particle system, so a system deeper
// down is still reached.
template <class F>
void ForEachDescendantSystem(Node& n, F& f) {
    for (Node* child : n.children()) {
        if (auto* ps = child->GetComponent<ParticleSystem>()) f(*ps);
        ForEachDescendantSystem(*child, f);
    }
}
}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) ForEachDescendantSystem(node(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}
void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PauseSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.deaths_.clear(); });
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {  // resume where it was
        state_ = State::Playing;
        return;
    }
    // A second Play while playing leaves the running cycle untouched instead of restarting it.
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    emitting_ = true;
    cycleTime_ = 0.0;
    toEmit_ = 0.0;
    // Reserve once so that emitting never allocates mid-play.
    if (deaths_.capacity() < static_cast<std::size_t>(std::max(0, maxParticles)))
        deaths_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Living particles keep ageing after this, because Simulate skips only the paused state.
    state_ = State::Stopped;
    emitting_ = false;
    cycleTime_ = 0.0;
    toEmit_ = 0.0;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) deaths_.clear();
}

void ParticleSystem::PauseSelf() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Emit(int count) {
    EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
    // The cap limits the batch: with 1000 allowed and 995 alive, a count of 20 adds 5 and drops
    // the rest. A negative count adds none.
    const int room = std::max(0, maxParticles - particleCount());
    const int n = std::min(count, room);
    for (int i = 0; i < n; ++i) deaths_.push_back(clock_ + static_cast<double>(startLifetime));
}

void ParticleSystem::Simulate(float dt) {
    // While paused the clock stands still, so remaining lifetimes are preserved.
    if (state_ == State::Paused || dt <= 0.0f) return;
    const double step = static_cast<double>(dt);
    clock_ += step;
    // Expired particles go before emission, so their places under the cap can be refilled in the
    // same step.
    std::erase_if(deaths_, [this](double death) { return death <= clock_; });

    if (state_ == State::Playing && emitting_) {
        double emitFor = step;
        cycleTime_ += step;
        const double cycle = std::max(1e-6, static_cast<double>(duration));
        if (cycleTime_ >= cycle) {
            if (looping) {
                cycleTime_ = std::fmod(cycleTime_, cycle);
            } else {
                // Only the part of the step inside the cycle emits. With duration 5, a step of 0.3
                // from 4.9 reaches 5.2, so emitFor becomes 0.1.
                emitFor -= cycleTime_ - cycle;
                cycleTime_ = cycle;
                emitting_ = false;
            }
        }
        toEmit_ += static_cast<double>(std::max(0.0f, rateOverTime)) * emitFor;
        // Fractions carry over between steps: at rate 10 and steps of 0.016 each adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12. The small tolerance counts a sum just
        // below a whole number as whole, and the max below stops the remainder from going
        // negative.
        const double whole = std::floor(toEmit_ + 1e-9);
        toEmit_ = std::max(0.0, toEmit_ - whole);
        EmitNow(static_cast<int>(whole));
    }
    if (state_ == State::Playing && !emitting_ && deaths_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Update() {
    Simulate(Behaviour::time().deltaTime);
}

void ParticleSystem::OnEnable() {
    if (playOnCreate) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Visit(Fields& f) {
    f.Field("duration", duration);
    f.Field("looping", looping);
    f.Field("playOnCreate", playOnCreate);
    f.Field("startLifetime", startLifetime);
    f.Field("startSpeed", startSpeed);
    f.Field("startSize", startSize);
    f.Field("startColor", startColor);
    f.Field("rateOverTime", rateOverTime);
    f.Field("maxParticles", maxParticles);
}

}  // namespace zd
