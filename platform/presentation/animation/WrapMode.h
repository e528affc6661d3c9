#pragma once
// What a legacy animation clip does at its end. Values are the engine's own.

#include "platform/core/Fields.h"

namespace zd {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

inline constexpr EnumName kWrapModeNames[] = {
    {"Default", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}};

}  // namespace zd
