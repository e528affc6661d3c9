#pragma once
// The description an Animator runs: its parameters, its states (one layer,
// the base layer) and the transitions between them. Designer data or code
// fills it; the Animator keeps its own copy.

#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace zd {

// Values are the engine's own.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

inline constexpr EnumName kAnimatorParameterTypeNames[] = {
    {"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}};
inline constexpr EnumName kAnimatorConditionModeNames[] = {{"If", 1},   {"IfNot", 2},  {"Greater", 3},
                                                           {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}};

struct AnimatorControllerParameter {
    std::string name;  // as passed to SetFloat and the like
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;  // kind of value
    float defaultFloat = 0.0f;  // starting value of a Float
    int defaultInt = 0;         // starting value of an Int
    bool defaultBool = false;   // starting value of a Bool

    void Visit(Fields& f) {
        f.Field("name", name);
        f.Field("type", type, kAnimatorParameterTypeNames);
        f.Field("defaultFloat", defaultFloat);
        f.Field("defaultInt", defaultInt);
        f.Field("defaultBool", defaultBool);
    }
};

struct AnimatorControllerState {
    std::string name;     // short name; its full path is "Base Layer.<name>"
    float length = 1.0f;  // seconds of its motion at speed 1, > 0 for normalized times, default 1
    float speed = 1.0f;   // playback rate of the state, default 1
    bool loop = false;    // its motion loops (reported in the state info)

    void Visit(Fields& f) {
        f.Field("name", name);
        f.Field("length", length);
        f.Field("speed", speed);
        f.Field("loop", loop);
    }
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;  // the test
    std::string parameter;                                   // the parameter tested
    float threshold = 0.0f;                                  // compared with Float and Int parameters

    void Visit(Fields& f) {
        f.Field("mode", mode, kAnimatorConditionModeNames);
        f.Field("parameter", parameter);
        f.Field("threshold", threshold);
    }
};

struct AnimatorStateTransition {
    std::string from;                           // source state; empty: from any state
    std::string to;                             // destination state
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers tested are consumed
    float duration = 0.25f;                     // seconds of cross-fade, default 0.25
    bool hasExitTime = false;                   // also wait for the source's normalized time
    float exitTime = 1.0f;                      // normalized time of the source to wait for

    void Visit(Fields& f) {
        f.Field("from", from);
        f.Field("to", to);
        f.Field("conditions", conditions);
        f.Field("duration", duration);
        f.Field("hasExitTime", hasExitTime);
        f.Field("exitTime", exitTime);
    }
};

struct AnimatorController {
    std::string name;                                     // for dumps
    std::vector<AnimatorControllerParameter> parameters;  // declared parameters, in order
    std::vector<AnimatorControllerState> states;          // the base layer's states
    std::vector<AnimatorStateTransition> transitions;     // any-state ones are tried first, then in order
    std::string defaultState;                             // entered on start; empty: the first state

    void Visit(Fields& f) {
        f.Field("name", name);
        f.Field("parameters", parameters);
        f.Field("states", states);
        f.Field("transitions", transitions);
        f.Field("defaultState", defaultState);
    }
};

}  // namespace zd
