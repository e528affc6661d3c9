#pragma once
// A runner button's click through the GUI manager's shared click delay: the
// button calls OnClick, and the calls bound here run only when the delay
// accepts the click, after the tap's sound. Without a GUI manager in the
// scene every click is accepted.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/presentation/ui/PersistentCall.h"

namespace Corvane::Game {

class GUIDelayedClick : public zd::Behaviour {
    ZD_COMPONENT(GUIDelayedClick)
  public:
    std::vector<zd::PersistentCall> onClick;  // run for an accepted click, in order

    static void Describe(zd::TypeBuilder<GUIDelayedClick>& t) {
        t.Method("OnClick", &GUIDelayedClick::OnClick);
    }
    void Visit(zd::Fields& f) override;
    void OnClick();
};

}  // namespace Corvane::Game
