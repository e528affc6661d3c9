#pragma once
// A designer-bound UI event target: a method, registered by name on a
// component type (TypeInfo::FindMethod), called when the event fires. The
// argument is the event's own (a slider's value) or a fixed one set in the
// designer data. A node target answers "SetActive" only.

#include <string>

#include "platform/core/Fields.h"
#include "platform/core/TypeInfo.h"

namespace zd {

enum class PersistentCallMode { EventDefined, Void, Int, Float, String, Bool };

inline constexpr EnumName kPersistentCallModeNames[] = {{"EventDefined", 0}, {"Void", 1},   {"Int", 2},
                                                        {"Float", 3},        {"String", 4}, {"Bool", 5}};

struct PersistentCall {
    Ref<Object> target;  // component (or node) called; absent: skipped
    std::string method;  // name registered with the target's type
    PersistentCallMode mode = PersistentCallMode::EventDefined;  // which argument is passed
    int intArgument = 0;                                         // passed in Int mode
    float floatArgument = 0.0f;                                  // passed in Float mode
    std::string stringArgument;                                  // passed in String mode
    bool boolArgument = false;                                   // passed in Bool mode

    // A target that is gone is skipped silently; a method the target's type
    // does not register is logged as an error naming both.
    void Invoke(const MessageArg& eventArgument) const;
    void Visit(Fields& f);
};

}  // namespace zd
