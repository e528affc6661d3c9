#pragma once
// A state machine over one layer of animation states, driven by parameters.
//
// Every frame the Animator first tries the transitions out of the current
// state (any-state ones first, then the listed ones in order; a transition
// fires when all its conditions hold, and its exit time has passed if it has
// one, consuming the triggers it tests), then advances the current state by
// deltaTime x speed x the state's speed. During a cross-fade both the current
// and the next state advance; when the fade ends the next state becomes the
// current one. Play and CrossFade take effect at once. States and
// parameters are found by name or by StringToHash of the name (states also
// by their full path "Base Layer.<name>").

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/animation/AnimatorController.h"
#include "platform/presentation/animation/AnimatorStateInfo.h"

namespace zd {

class Animator final : public Behaviour {
    ZD_COMPONENT(Animator)
  private:
    AnimatorController controller_;  // the description run; change it with SetController

  public:
    float speed = 1.0f;  // multiplies every state's playback rate, default 1

    // A deterministic 32-bit hash (FNV-1a) of the bytes of `name`.
    static int StringToHash(std::string_view name);

    const AnimatorController& controller() const { return controller_; }
    // Restarts the machine in the default state with default parameter values.
    void SetController(const AnimatorController& controller);

    // --- parameters (an unknown name or a mismatched type logs a warning)
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloat(id, {}); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int GetInteger(int id) const { return GetInteger(id, {}); }
    // Also set and read triggers.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBool(id, {}); }
    void SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), true, name); }
    void SetTrigger(int id) { SetTriggerValue(id, true, {}); }
    void ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), false, name); }
    void ResetTrigger(int id) { SetTriggerValue(id, false, {}); }
    bool HasParameter(int id) const { return FindParameter(id) >= 0; }

    // --- states (layer 0, or -1 for "the layer of the state"; there is only the base layer)
    // normalizedTime: where to start; NegativeInfinity starts a new state at 0
    // and leaves the current state where it is.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = NegativeInfinity);
    void Play(int stateHash, int layer = -1, float normalizedTime = NegativeInfinity);
    // A fade lasting normalizedTransitionDuration x the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = NegativeInfinity);
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = NegativeInfinity);
    // A fade lasting `fixedDuration` seconds; the next state starts `fixedTimeOffset` seconds in.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateHash, float fixedDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to, or an empty info (hash 0) when no fade is underway.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    int layerCount() const { return 1; }

    // Steps the machine by `dt` seconds (before `speed`); Update calls it with the frame's delta.
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Visit(Fields& f) override;

  private:
    struct Parameter {
        int hash;
        AnimatorControllerParameterType type;
        float f;
        int i;
        bool b;
    };
    struct State {
        int fullPathHash;
        int shortNameHash;
        float length;
        float speed;
        bool loop;
    };
    struct Condition {
        int parameter;  // index into parameters_
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        int firstCondition;
        int conditionCount;
        float duration;
        bool hasExitTime;
        float exitTime;
    };

    void Build();
    void Reset();
    bool CheckLayer(int layer) const;
    int FindParameter(int hash) const;
    int FindState(int hash) const;
    // The parameter of that hash with a type among `a` and `b`, or null after a warning.
    Parameter* Param(int hash, std::string_view name, AnimatorControllerParameterType a,
                     AnimatorControllerParameterType b) const;
    void SetFloat(int id, float value, std::string_view name);
    float GetFloat(int id, std::string_view name) const;
    void SetInteger(int id, int value, std::string_view name);
    int GetInteger(int id, std::string_view name) const;
    void SetBool(int id, bool value, std::string_view name);
    bool GetBool(int id, std::string_view name) const;
    void SetTriggerValue(int id, bool value, std::string_view name);
    void PlayState(int stateHash, std::string_view name, int layer, float normalizedTime);
    void FadeTo(int stateHash, std::string_view name, int layer, float seconds, float startSeconds);
    void StartFade(int to, float seconds, float startSeconds);
    bool ConditionsHold(const Transition& t) const;
    void TryTransitions();
    AnimatorStateInfo InfoOf(int state, float time) const;
    int ResolveOrWarn(int hash, std::string_view name, const char* call) const;

    bool built_ = false;
    bool resetOnEnable_ = false;
    mutable std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Condition> conditions_;
    std::vector<Transition> transitions_;
    int current_ = -1;
    float currentTime_ = 0.0f;  // seconds into the current state
    int next_ = -1;             // the state being faded to, -1 for none
    float nextTime_ = 0.0f;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

}  // namespace zd
