#pragma once
// A legacy animation clip as the headless engine knows it: its name, length
// and wrap mode. The keyframes are the front end's business.

#include <string>

#include "platform/core/Fields.h"
#include "platform/presentation/animation/WrapMode.h"

namespace zd {

struct AnimationClip {
    std::string name;                       // the state's name in its Animation
    float length = 1.0f;                    // seconds, >= 0, default 1
    WrapMode wrapMode = WrapMode::Default;  // Default uses the Animation's wrapMode

    void Visit(Fields& f) {
        f.Field("name", name);
        f.Field("length", length);
        f.Field("wrapMode", wrapMode, kWrapModeNames);
    }
};

}  // namespace zd
