#pragma once
// A UI button that opens the social network's invite dialog with the game's texts.

#include "platform/core/Behaviour.h"

class Button_FBInvite final : public zd::Behaviour {
    ZD_COMPONENT(Button_FBInvite)
  public:
    static void Describe(zd::TypeBuilder<Button_FBInvite>& t);
    // Bound to the UI button's click.
    void FBInvitePressed();
};
