/*
 * Runs a single-layer state machine from a controller description. Build turns the names into
 * hashes and table indices, and the play, fade and step calls invoke it first, so a changed
 * description takes effect at the next of them. The whole run state is a current state, an
 * optional next state and their times; an index of -1 means none, and a fade is under way exactly
 * while next_ is not -1. Play calls, fade calls and condition-driven transitions all work by
 * changing these same fields, and Advance moves them on.
 */
#include "platform/presentation/animation/Animator.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd {

ZD_DEFINE_COMPONENT(Animator)

namespace {
constexpr std::string_view kBaseLayer = "Base Layer.";

// Takes the hash so far, so a text can be hashed in pieces: the layer prefix first and then a
// state's name gives the same value as the joined text. The cast to an unsigned byte makes the
// result independent of whether char is signed, and the unsigned product wraps by design.
std::uint32_t Fnv1a(std::uint32_t h, std::string_view bytes) {
    for (char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}
constexpr std::uint32_t kFnvBasis = 2166136261u;

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Calls made by hash carry no name, so the message falls back to the number.
std::string Describe(int hash, std::string_view name) {
    return name.empty() ? "hash " + std::to_string(hash) : "'" + std::string(name) + "'";
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    // The bits are kept as they are, so an id may well be negative; only equality means anything.
    return std::bit_cast<int>(Fnv1a(kFnvBasis, name));
}

// --- building the machine from its description -------------------------------------------------

void Animator::SetController(const AnimatorController& controller) {
    controller_ = controller;
    built_ = false;
    // Build leaves a running state alone when its index still fits, so the Reset that follows is
    // what makes a new controller start from its entry state.
    Build();
    Reset();
}

// Cheap to call repeatedly: it returns at once until something clears built_. Parameters and
// states are filled before transitions, because transitions are stored as indices into both.
void Animator::Build() {
    if (built_) return;
    built_ = true;
    parameters_.clear();
    states_.clear();
    conditions_.clear();
    transitions_.clear();
    for (const auto& p : controller_.parameters)
        parameters_.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& s : controller_.states) {
        // Each state gets two hashes, so a state named Run is found both as "Run" and as "Base
        // Layer.Run".
        const std::uint32_t full = Fnv1a(Fnv1a(kFnvBasis, kBaseLayer), s.name);
        states_.push_back({std::bit_cast<int>(full), StringToHash(s.name), s.length, s.speed, s.loop});
    }
    auto stateIndex = [this](const std::string& name) { return FindState(StringToHash(name)); };
    for (const auto& t : controller_.transitions) {
        const int from = t.from.empty() ? -1 : stateIndex(t.from);
        const int to = stateIndex(t.to);
        // An empty source means any state and is stored as -1, the same value a failed lookup
        // gives. Testing the name tells them apart; otherwise a misspelt source would become a
        // transition from everywhere.
        if ((!t.from.empty() && from < 0) || to < 0) {
            engine().log().Error(
                "Animator on '" + node().name + "': transition '" + t.from + "' -> '" + t.to +
                "' names a state the controller does not have; add the state or fix the name");
            continue;
        }
        // Conditions of all transitions share one list, and each transition holds its first index
        // and a count that grows as they are added.
        Transition rt{from,          to,        static_cast<int>(conditions_.size()), 0, t.duration,
                      t.hasExitTime, t.exitTime};
        bool ok = true;
        for (const auto& c : t.conditions) {
            const int p = FindParameter(StringToHash(c.parameter));
            if (p < 0) {
                engine().log().Error("Animator on '" + node().name + "': transition '" + t.from + "' -> '" +
                                     t.to + "' tests parameter '" + c.parameter +
                                     "', which the controller does not declare; add it to its parameters");
                ok = false;
                break;
            }
            conditions_.push_back({p, c.mode, c.threshold});
            ++rt.conditionCount;
        }
        if (!ok) {
            // Drops the conditions already added for the rejected transition. If 5 were stored and
            // it added 2 before failing, the list goes back to 5 and the next transition starts
            // there.
            conditions_.resize(static_cast<std::size_t>(rt.firstCondition));
            continue;
        }
        transitions_.push_back(rt);
    }
    // New settings on a running machine: indices into the old tables mean nothing now.
    if (current_ >= static_cast<int>(states_.size()) || next_ >= static_cast<int>(states_.size())) Reset();
}

// Puts parameters back to their defaults and the machine into its entry state, with any fade
// dropped. Build adds parameters in the description's order, so one index serves both lists.
void Animator::Reset() {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const auto& p = controller_.parameters[i];
        parameters_[i].f = p.defaultFloat;
        parameters_[i].i = p.defaultInt;
        // A trigger starts unset whatever default the description gives.
        parameters_[i].b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
    }
    // The first state is the entry state unless defaultState names one that exists; an unknown
    // name quietly leaves the first.
    current_ = states_.empty() ? -1 : 0;
    if (!controller_.defaultState.empty()) {
        const int d = FindState(StringToHash(controller_.defaultState));
        if (d >= 0) current_ = d;
    }
    currentTime_ = 0.0f;
    next_ = -1;
    nextTime_ = fadeDuration_ = fadeElapsed_ = 0.0f;
}

void Animator::OnCreate() {
    Build();
    Reset();
}

void Animator::OnEnable() {
    if (resetOnEnable_) Reset();
    resetOnEnable_ = false;
}

// A re-enabled animator starts afresh from its entry state.
void Animator::OnDisable() {
    // The reset itself waits for the next enable: until then the old state and parameters can
    // still be read, and values set meanwhile are lost when it comes.
    resetOnEnable_ = true;
}

int Animator::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int Animator::FindState(int hash) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].fullPathHash == hash || states_[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer == 0 && FindState(stateHash) >= 0;
}

bool Animator::CheckLayer(int layer) const {
    // Both 0 and -1 stand for the base layer here, whereas HasState and IsInTransition accept only
    // 0.
    if (layer == 0 || layer == -1) return true;
    engine().log().Warning("Animator on '" + node().name + "': layer " + std::to_string(layer) +
                           " does not exist; there is only the base layer, 0");
    return false;
}

// --- parameters ------------------------------------------------------------------------------------

Animator::Parameter* Animator::Param(int hash, std::string_view name, AnimatorControllerParameterType a,
                                     AnimatorControllerParameterType b) const {
    const int i = FindParameter(hash);
    if (i < 0) {
        engine().log().Warning("Animator on '" + node().name + "': parameter " + Describe(hash, name) +
                               " does not exist; declare it in the controller's parameters");
        return nullptr;
    }
    Parameter& p = parameters_[static_cast<std::size_t>(i)];
    // The two types are the ones the caller accepts; a caller that wants just one passes it twice.
    // On a mismatch the result is null, so setters do nothing and getters return 0 or false.
    if (p.type != a && p.type != b) {
        engine().log().Warning("Animator on '" + node().name + "': parameter " + Describe(hash, name) +
                               " has type " + TypeName(p.type) + ", not " + TypeName(a) +
                               "; use the setter and getter of its type");
        return nullptr;
    }
    return &p;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    using T = AnimatorControllerParameterType;
    if (Parameter* p = Param(id, name, T::Float, T::Float)) p->f = value;
}
float Animator::GetFloat(int id, std::string_view name) const {
    using T = AnimatorControllerParameterType;
    const Parameter* p = Param(id, name, T::Float, T::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value, std::string_view name) {
    using T = AnimatorControllerParameterType;
    if (Parameter* p = Param(id, name, T::Int, T::Int)) p->i = value;
}
int Animator::GetInteger(int id, std::string_view name) const {
    using T = AnimatorControllerParameterType;
    const Parameter* p = Param(id, name, T::Int, T::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(int id, bool value, std::string_view name) {
    using T = AnimatorControllerParameterType;
    // Triggers are accepted here too, while SetTriggerValue refuses plain bools.
    if (Parameter* p = Param(id, name, T::Bool, T::Trigger)) p->b = value;
}
bool Animator::GetBool(int id, std::string_view name) const {
    using T = AnimatorControllerParameterType;
    const Parameter* p = Param(id, name, T::Bool, T::Trigger);
    return p && p->b;
}
void Animator::SetTriggerValue(int id, bool value, std::string_view name) {
    using T = AnimatorControllerParameterType;
    // A set trigger stays set across steps until a transition that tests it is taken, or until it
    // is cleared or reset.
    if (Parameter* p = Param(id, name, T::Trigger, T::Trigger)) p->b = value;
}

// --- states ----------------------------------------------------------------------------------------

int Animator::ResolveOrWarn(int hash, std::string_view name, const char* call) const {
    const int s = FindState(hash);
    if (s < 0) {
        engine().log().Warning(std::string("Animator.") + call + " on '" + node().name + "': state " +
                               Describe(hash, name) +
                               " could not be found; add it to the controller's states");
    }
    return s;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), stateName, layer, normalizedTime);
}
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, {}, layer, normalizedTime);
}

// Jumps straight to a state and drops any fade. The time is given in lengths of the target state:
// 0.5 on a 2 s state starts it at 1 s.
void Animator::PlayState(int stateHash, std::string_view name, int layer, float normalizedTime) {
    Build();
    if (!CheckLayer(layer)) return;
    const int s = ResolveOrWarn(stateHash, name, "Play");
    if (s < 0) return;
    const float length = states_[static_cast<std::size_t>(s)].length;
    // Minus infinity means that no time was asked for: the state already current keeps its time,
    // and another one starts at 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (s != current_) currentTime_ = 0.0f;
    } else {
        currentTime_ = normalizedTime * length;
    }
    current_ = s;
    next_ = -1;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    // Build comes first because it may reset current_, which the length below is read from.
    Build();
    const int s = FindState(StringToHash(stateName));
    const float from = current_ >= 0 ? states_[static_cast<std::size_t>(current_)].length : 0.0f;
    const float to = s >= 0 ? states_[static_cast<std::size_t>(s)].length : 0.0f;
    // The duration counts in lengths of the current state and the offset in lengths of the target.
    // Leaving a 2 s state with 0.25 fades for 0.5 s, and an offset of 0.5 into a 4 s state starts
    // it at 2 s. An infinite offset means the start. An unknown target gets length 0 here and is
    // reported by FadeTo.
    const float offset = std::isinf(normalizedTimeOffset) ? 0.0f : normalizedTimeOffset * to;
    FadeTo(StringToHash(stateName), stateName, layer, normalizedTransitionDuration * from, offset);
}
void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Build();
    const int s = FindState(stateHash);
    const float from = current_ >= 0 ? states_[static_cast<std::size_t>(current_)].length : 0.0f;
    const float to = s >= 0 ? states_[static_cast<std::size_t>(s)].length : 0.0f;
    const float offset = std::isinf(normalizedTimeOffset) ? 0.0f : normalizedTimeOffset * to;
    FadeTo(stateHash, {}, layer, normalizedTransitionDuration * from, offset);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer,
                                    float fixedTimeOffset) {
    // Duration and offset are already in seconds, so they pass through unscaled.
    FadeTo(StringToHash(stateName), stateName, layer, fixedDuration, fixedTimeOffset);
}
void Animator::CrossFadeInFixedTime(int stateHash, float fixedDuration, int layer, float fixedTimeOffset) {
    FadeTo(stateHash, {}, layer, fixedDuration, fixedTimeOffset);
}

void Animator::FadeTo(int stateHash, std::string_view name, int layer, float seconds, float startSeconds) {
    Build();
    if (!CheckLayer(layer)) return;
    const int s = ResolveOrWarn(stateHash, name, "CrossFade");
    if (s < 0) return;
    // Lets a caller ask for the same fade every frame without restarting it each time.
    if (next_ == s) return;  // already fading there
    StartFade(s, seconds, startSeconds);
}

void Animator::StartFade(int to, float seconds, float startSeconds) {
    // A fade interrupted by another goes on from the state it was heading to.
    if (next_ >= 0) {
        // For example, if a fade to B is cut short with B at 0.3 s, B becomes current at 0.3 s and
        // the new fade starts from there.
        current_ = next_;
        currentTime_ = nextTime_;
        next_ = -1;
    }
    // With no duration, or no state to fade from, the change is an immediate cut; next_ is already
    // -1 at this point.
    if (seconds <= 0.0f || current_ < 0) {
        current_ = to;
        currentTime_ = startSeconds;
        return;
    }
    next_ = to;
    nextTime_ = startSeconds;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    return layer == 0 && next_ >= 0;
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
    AnimatorStateInfo info;
    // No state, as when no fade is running, gives a default-made info.
    if (state < 0) return info;
    const State& s = states_[static_cast<std::size_t>(state)];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.nameHash = s.fullPathHash;
    // The reported length is the time a pass takes at the state's own speed, so 2 s at speed 2 or
    // -2 reports 1 s. The normalized time below divides by the unscaled length, since the speed is
    // already in the accumulated time.
    info.length = s.speed != 0.0f ? s.length / std::abs(s.speed) : s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // Not wrapped, for Advance lets the time run on: 2.5 on a looping state is halfway through its
    // third pass.
    info.normalizedTime = s.length > 0.0f ? time / s.length : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 && !CheckLayer(layer)) return {};
    return InfoOf(current_, currentTime_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer != 0 && !CheckLayer(layer)) return {};
    return InfoOf(next_, nextTime_);
}

// --- running ---------------------------------------------------------------------------------------

bool Animator::ConditionsHold(const Transition& t) const {
    // All conditions must hold, and a transition without conditions passes at once.
    for (int k = 0; k < t.conditionCount; ++k) {
        const Condition& c = conditions_[static_cast<std::size_t>(t.firstCondition + k)];
        const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
        // Ints are compared as floats, so that one threshold type serves both kinds of number.
        const float value = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TryTransitions() {
    // No transition is considered during a fade; only an explicit Play or CrossFade can interrupt
    // one.
    if (current_ < 0 || next_ >= 0) return;
    const State& cur = states_[static_cast<std::size_t>(current_)];
    const float normalized = cur.length > 0.0f ? currentTime_ / cur.length : 0.0f;
    for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
        for (const Transition& t : transitions_) {
            if (pass == 0 ? t.from != -1 : t.from != current_) continue;
            if (t.from == -1 && t.to == current_) continue;  // any-state does not re-enter the current state
            // Exit time is in state lengths: 0.9 on a 2 s state holds the transition back until
            // 1.8 s.
            if (t.hasExitTime && normalized < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up only by the transition that is taken. One that fails a
            // condition leaves them set for a later step, and without the clearing here the same
            // trigger could fire again.
            for (int k = 0; k < t.conditionCount; ++k) {
                Parameter& p = parameters_[static_cast<std::size_t>(
                    conditions_[static_cast<std::size_t>(t.firstCondition + k)].parameter)];
                if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
            }
            StartFade(t.to, t.duration, 0.0f);
            // At most one transition starts per step, the first that passes in the controller's
            // order within its pass.
            return;
        }
    }
}

void Animator::Advance(float dt) {
    Build();
    if (current_ < 0) return;
    // Tested before time moves, so exit times see the time as the last step left it, and a fade
    // started here already advances in this step.
    TryTransitions();
    // The animator's speed scales the fade as well, so at speed 0 a running fade stands still. The
    // states' own speeds affect only their own times.
    const float step = dt * speed;
    currentTime_ += step * states_[static_cast<std::size_t>(current_)].speed;
    if (next_ >= 0) {
        nextTime_ += step * states_[static_cast<std::size_t>(next_)].speed;
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fadeDuration_) {
            // The next state takes over with the time it has reached, so its playback does not
            // jump when the fade ends.
            current_ = next_;
            currentTime_ = nextTime_;
            next_ = -1;
        }
    }
}

void Animator::Update() {
    Advance(time().deltaTime);
}

void Animator::Visit(Fields& f) {
    f.Field("controller", controller_);
    f.Field("speed", speed);
    // Only marks the tables as stale. The next Build remakes them and keeps the running state if
    // its index still fits.
    if (f.Reading()) built_ = false;
}

}  // namespace zd
