#pragma once
// Where text sits inside its rectangle; shared by UI texts, 3D texts and the
// immediate-mode GUI.

#include "platform/core/Fields.h"

namespace zd {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr EnumName kTextAnchorNames[] = {
    {"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8},
};

}  // namespace zd
