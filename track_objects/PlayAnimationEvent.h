#pragma once
// Plays a list of animation clips, each forwards or backwards, from its start
// or from its end. Bound to controls and animation events in the scene; no
// code calls it.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/presentation/animation/Animation.h"

namespace Corvane {

class PlayAnimationEvent : public zd::Behaviour {
    ZD_COMPONENT(PlayAnimationEvent)
  public:
    // Parallel lists, one entry per animation to play.
    std::vector<zd::Ref<zd::Animation>> target;  // the animation components
    std::vector<std::string> clipName;           // clip to play on each target
    std::vector<bool> playForward;               // true: speed 1; false: speed -1
    std::vector<bool> positionAtEnd;             // start at the far end of the playing direction

    // For each target in order: activate its node, enable and stop it, and
    // play its clip in the chosen direction from the chosen end. Entries
    // past the shortest list are skipped with a warning.
    void Play();

    static void Describe(zd::TypeBuilder<PlayAnimationEvent>& t) {
        t.Method("Play", &PlayAnimationEvent::Play);
    }
    void Visit(zd::Fields& f) override;
};

}  // namespace Corvane
