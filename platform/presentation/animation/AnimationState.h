#pragma once
// One clip's playback in a legacy Animation: where it is, how fast it runs,
// how it wraps and how much it counts in the blend.

#include <string>

#include "platform/presentation/animation/WrapMode.h"

namespace zd {

class AnimationState {
  public:
    std::string name;                       // the clip's name
    float length = 0.0f;                    // seconds of the clip
    float speed = 1.0f;                     // playback rate, negative runs backwards
    float time = 0.0f;                      // seconds into the clip (Loop keeps it in [0, length))
    WrapMode wrapMode = WrapMode::Default;  // from the clip; Default uses the Animation's (then Once)
    bool enabled = false;                   // playing
    float weight = 0.0f;                    // blend weight, [0, 1]
    int layer = 0;                          // blend layer, higher layers show over lower ones, default 0

    float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length; }
    // The point of the clip a pose is taken at, after wrapping and clamping.
    float sampledTime() const;

  private:
    friend class Animation;
    WrapMode effectiveWrap_ = WrapMode::Once;  // wrapMode with Default resolved, as of the last step
    bool fading_ = false;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second
};

}  // namespace zd
