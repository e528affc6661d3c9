/*
 * Plays named clips by stepping one state per clip: Play and CrossFade choose which states are
 * enabled and where their weights head, and Advance then moves times, wraps or stops them and
 * shifts the weights. States lie in the same order as the clips, so one index serves both lists;
 * whatever changes the clips must go through RebuildStates to keep that true. Events passed in a
 * step are gathered as index pairs and sent once all states have moved.
 */
#include "platform/presentation/animation/Animation.h"

#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/services/Log.h"

namespace zd {

ZD_DEFINE_COMPONENT(Animation)

WrapMode Animation::EffectiveWrap(WrapMode clipMode) const {
    // The clip's own mode wins, then the component's, then Once, so the result is never Default.
    if (clipMode != WrapMode::Default) return clipMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

// Makes the states match the clips again, by name. A state that stays is moved over as the same
// object, so pointers to it remain valid; the states of removed clips are destroyed here.
void Animation::RebuildStates() {
    // Keep the run state of clips that stay, so that reloading settings does not restart them.
    std::vector<std::unique_ptr<AnimationState>> next;
    next.reserve(clips_.size());
    for (const AnimationClip& c : clips_) {
        std::unique_ptr<AnimationState> s;
        // Entries already moved out are null, hence the test before reading the name.
        for (auto& old : states_)
            if (old && old->name == c.name) s = std::move(old);
        if (!s) {
            s = std::make_unique<AnimationState>();
            s->name = c.name;
        }
        s->length = c.length;
        s->wrapMode = c.wrapMode;
        s->effectiveWrap_ = EffectiveWrap(c.wrapMode);
        next.push_back(std::move(s));
    }
    states_ = std::move(next);
}

// A clip of a known name is replaced in place, so its state keeps its time and weight and only
// takes the new length and wrap mode.
void Animation::AddClip(const AnimationClip& c) {
    bool replaced = false;
    for (auto& existing : clips_) {
        if (existing.name == c.name) {
            existing = c;
            replaced = true;
        }
    }
    if (!replaced) clips_.push_back(c);
    RebuildStates();
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(clips_, [name](const AnimationClip& c) { return c.name == name; });
    RebuildStates();
}

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::operator[](std::string_view name) const {
    return Find(name);
}

AnimationState* Animation::FindOrWarn(std::string_view name) {
    AnimationState* s = Find(name);
    if (!s) {
        engine().log().Warning("The animation state '" + std::string(name) + "' on '" + node().name +
                               "' could not be played because it couldn't be found; add a clip of that name");
    }
    return s;
}

// Clearing the fade as well keeps an old fade from changing the weight when the state is next
// played. Speed and layer stay as set.
void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.fading_ = false;
}

bool Animation::Play() {
    return Play(clip);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* target = FindOrWarn(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target && (mode == PlayMode::StopAll || s->layer == target->layer)) StopState(*s);
    // An already playing state goes on from where it is.
    if (!target->enabled) {
        target->enabled = true;
        // A state running backwards starts at its end: with length 2 and speed -1 it begins at 2
        // and plays down to 0.
        target->time = target->speed < 0.0f ? target->length : 0.0f;
    }
    target->weight = 1.0f;
    target->fading_ = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    // A fade of no length is a plain Play, which also keeps the division below from dividing by
    // zero.
    if (fadeLength <= 0.0f) {
        Play(name, mode);
        return;
    }
    AnimationState* target = FindOrWarn(name);
    if (!target) return;
    // Weight per second for a full 0 to 1 move. With a fade of 0.5 s the rate is 2, so a state at
    // weight 0.5 is gone after 0.25 s.
    const float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        if (mode == PlayMode::StopSameLayer && s->layer != target->layer) continue;
        s->fading_ = true;
        s->fadeTarget_ = 0.0f;
        s->fadeRate_ = rate;
    }
    // A target that is already playing keeps its time and fades up from its present weight.
    if (!target->enabled) {
        target->enabled = true;
        target->time = target->speed < 0.0f ? target->length : 0.0f;
        target->weight = 0.0f;
    }
    target->fading_ = true;
    target->fadeTarget_ = 1.0f;
    target->fadeRate_ = rate;
}

void Animation::Stop() {
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) StopState(*s);
}

void Animation::Rewind() {
    // Only the position changes; a playing state stays enabled, with its weight and fade.
    for (auto& s : states_) s->time = 0.0f;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = Find(name)) s->time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = Find(name);
    // A state that is fading out still counts as playing until its weight reaches 0.
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled) return true;
    return false;
}

void Animation::CollectEvents(std::size_t clipIndex, float from, float to, bool forward) {
    const auto& events = clips_[clipIndex].events;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const float t = events[e].time;
        // The start is left out and the end included, in either direction, so an event lying
        // exactly where one step ends is not sent again by the next.
        if (forward ? (from < t && t <= to) : (to <= t && t < from)) passed_.push_back({clipIndex, e});
    }
}

void Animation::SendEvents() {
    // Copied out first: a handler may play clips, which steps nothing but may
    // add or remove them.
    for (std::size_t i = 0; i < passed_.size(); ++i) {
        const PassedEvent p = passed_[i];
        // An earlier handler may have removed clips, so the indices are checked again before each
        // use.
        if (p.clip >= clips_.size() || p.event >= clips_[p.clip].events.size()) continue;
        const std::string name = clips_[p.clip].events[p.event].functionName;
        engine().SendMessage(node(), name);
    }
    passed_.clear();
}

void Animation::Advance(float dt) {
    passed_.clear();
    for (std::size_t index = 0; index < states_.size(); ++index) {
        AnimationState& s = *states_[index];
        if (!s.enabled) continue;
        // Resolved on every step, because the state's or the component's wrap mode may have been
        // changed since the last one.
        s.effectiveWrap_ = EffectiveWrap(s.wrapMode);
        const float before = s.time;
        s.time += dt * s.speed;
        if (index < clips_.size() && !clips_[index].events.empty() && s.speed != 0.0f) {
            const bool forward = s.speed > 0.0f;
            const bool wraps = s.effectiveWrap_ == WrapMode::Loop && s.length > 0.0f;
            // A step over the loop point is split in two. With length 1, going from 0.9 to 1.1
            // collects (0.9, 1] and then (-1, 0.1]; the -1 lets an event at time 0 count despite
            // the open start. The backward case uses length + 1 for the same reason.
            if (wraps && forward && s.time >= s.length) {
                CollectEvents(index, before, s.length, true);
                CollectEvents(index, -1.0f, s.time - s.length, true);
            } else if (wraps && !forward && s.time < 0.0f) {
                CollectEvents(index, before, 0.0f, false);
                CollectEvents(index, s.length + 1.0f, s.time + s.length, false);
            } else {
                CollectEvents(index, before, s.time, forward);
            }
        }
        // Wrapping and stopping come after the events are collected, since both overwrite the time
        // that the ranges are taken from.
        switch (s.effectiveWrap_) {
            case WrapMode::Default:
            case WrapMode::Once:
                if (s.speed >= 0.0f ? s.time >= s.length : s.time <= 0.0f) {
                    StopState(s);
                    continue;
                }
                break;
            case WrapMode::Loop:
                if (s.length > 0.0f) s.time = Repeat(s.time, s.length);
                break;
            case WrapMode::PingPong:
                if (s.length > 0.0f) s.time = Repeat(s.time, 2.0f * s.length);
                // One period is there and back, so the time runs over twice the length and
                // sampledTime folds it.
                break;
            case WrapMode::ClampForever:
                break;
        }
        if (s.fading_) {
            s.weight = MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
            if (s.weight == s.fadeTarget_) {
                s.fading_ = false;
                if (s.fadeTarget_ == 0.0f) StopState(s);
            }
        }
    }
    if (!passed_.empty()) SendEvents();
}

void Animation::Update() {
    Advance(time().deltaTime);
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Visit(Fields& f) {
    f.Field("clip", clip);
    f.Field("playAutomatically", playAutomatically);
    f.Field("wrapMode", wrapMode, kWrapModeNames);
    f.Field("clips", clips_);
    // Reading replaces the clip list, so the states must be matched to it again; writing leaves
    // them alone.
    if (f.Reading()) RebuildStates();
}

}  // namespace zd
