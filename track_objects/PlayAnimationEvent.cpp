/*
 * Starts a batch of animation clips from four parallel lists, matching entries by index. Each
 * usable entry is stopped, given a speed of 1 or -1, played, and then moved to its start time.
 */
#include "track_objects/PlayAnimationEvent.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Corvane {

ZD_DEFINE_COMPONENT_NAMED(PlayAnimationEvent, "PlayAnimationEvent")

void PlayAnimationEvent::Play() {
    // The shortest list sets the limit: 3 targets with 2 clip names play the first two. The
    // warning appears only when targets are left over; surplus entries in the other lists are
    // ignored silently.
    const std::size_t count =
        std::min({target.size(), clipName.size(), playForward.size(), positionAtEnd.size()});
    if (count != target.size()) {
        engine().log().Warning(
            node().name +
            ": PlayAnimationEvent needs one clipName, playForward and positionAtEnd entry per "
            "target; the targets without them are not played.");
    }
    for (std::size_t i = 0; i < count; ++i) {
        zd::Animation* animation = target[i].get();
        if (!animation) continue;
        animation->node().SetActive(true);
        animation->SetEnabled(true);
        animation->Stop();
        zd::AnimationState* state = (*animation)[clipName[i]];
        if (!state) {
            animation->Play(clipName[i]);  // warns about the missing clip
            continue;
        }
        float startTime = 0.0f;
        if (playForward[i]) {
            state->speed = 1.0f;
            startTime = positionAtEnd[i] ? state->length : 0.0f;
        } else {
            // Backwards play normally begins at the clip's end: for a length of 2, time starts at
            // 2, or at 0 with positionAtEnd.
            state->speed = -1.0f;
            startTime = positionAtEnd[i] ? 0.0f : state->length;
        }
        animation->Play(clipName[i]);
        // Playing a stopped state moves it to the start of its direction, so
        // the chosen start time is set once it plays.
        state->time = startTime;
    }
}

void PlayAnimationEvent::Visit(zd::Fields& f) {
    f.Field("target", target);
    f.Field("clipName", clipName);
    f.Field("playForward", playForward);
    f.Field("positionAtEnd", positionAtEnd);
}

}  // namespace Corvane
