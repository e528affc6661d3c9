#pragma once
// Called by name from the end of the in-game mission banner's animation clip.

#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class AnimationEvent : public zd::Behaviour {
    ZD_COMPONENT(AnimationEvent)
  public:
    static void Describe(zd::TypeBuilder<AnimationEvent>& t) {
        t.Method("AnimationComplete", &AnimationEvent::AnimationComplete);
    }
    // Hides the banner through the GUI manager's routine, run on this behaviour.
    void AnimationComplete();
};

}  // namespace Corvane::Game
