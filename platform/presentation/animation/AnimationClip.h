#pragma once
// A legacy animation clip as the headless engine knows it: its name, length,
// wrap mode and events. The keyframes are the front end's business.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/presentation/animation/WrapMode.h"

namespace zd {

// A point of a clip at which the Animation sends a named message to the
// behaviours of its node, each time its playback passes that point.
struct AnimationClipEvent {
    float time = 0.0f;         // seconds into the clip, [0, length]
    std::string functionName;  // the message; a behaviour's method registered under that name

    void Visit(Fields& f) {
        f.Field("time", time);
        f.Field("functionName", functionName);
    }
};

struct AnimationClip {
    std::string name;                        // the state's name in its Animation
    float length = 1.0f;                     // seconds, >= 0, default 1
    WrapMode wrapMode = WrapMode::Default;   // Default uses the Animation's wrapMode
    std::vector<AnimationClipEvent> events;  // messages sent as playback passes their times

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength = 1.0f, WrapMode clipWrapMode = WrapMode::Default)
        : name(std::move(clipName)), length(clipLength), wrapMode(clipWrapMode) {}

    void Visit(Fields& f) {
        f.Field("name", name);
        f.Field("length", length);
        f.Field("wrapMode", wrapMode, kWrapModeNames);
        f.Field("events", events);
    }
};

}  // namespace zd
