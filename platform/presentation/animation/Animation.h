#pragma once
// Legacy animation: named clip states played, cross-faded and stopped by
// name. Every frame each playing state advances by deltaTime x its speed; a
// Once clip stops (and rewinds) at its end, a Loop clip wraps, a PingPong
// clip runs back and forth, a ClampForever clip holds its last pose while
// still playing. Cross-fades move weights linearly over the fade length and
// stop the states that fade out. States sit on blend layers (a higher layer
// shows over the lower ones): Play and CrossFade replace the states of the
// played state's layer, or every state with PlayMode::StopAll.
//
// A clip's events are sent (as named messages to the node's behaviours, a
// missing receiver logged) after the frame's step, for every event time the
// playback passed in that step, at the end of a Once clip included.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/presentation/animation/AnimationClip.h"
#include "platform/presentation/animation/AnimationState.h"

namespace zd {

// Which states a Play or CrossFade stops (or fades out).
enum class PlayMode { StopSameLayer, StopAll };

class Animation final : public Behaviour {
    ZD_COMPONENT(Animation)
  public:
    std::string clip;                       // the default clip, played by Play() and automatically
    bool playAutomatically = true;          // play the default clip whenever enabled
    WrapMode wrapMode = WrapMode::Default;  // for clips whose own mode is Default; Default means Once

  private:
    std::vector<AnimationClip> clips_;  // the clips, one state each

  public:
    // Returns false (after a warning) when there is no such state.
    bool Play();
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Poses are read from the states, which are always current, so there is
    // nothing to evaluate headless; kept for code that forces a pose.
    void Sample() {}
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of that name, or null.
    AnimationState* operator[](std::string_view name) const;
    void AddClip(const AnimationClip& clip);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(clips_.size()); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Steps every playing state by `dt` seconds; Update calls it with the frame's delta.
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;
    void Visit(Fields& f) override;

  private:
    AnimationState* Find(std::string_view name) const;
    AnimationState* FindOrWarn(std::string_view name);
    WrapMode EffectiveWrap(WrapMode clipMode) const;
    void RebuildStates();
    static void StopState(AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;  // one per clip, in clip order
    struct PassedEvent {
        std::size_t clip, event;  // indices: a handler may change the clips
    };
    std::vector<PassedEvent> passed_;  // events passed in the current step
    void CollectEvents(std::size_t clipIndex, float from, float to, bool forward);
    void SendEvents();
};

}  // namespace zd
