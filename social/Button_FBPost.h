#pragma once
// The drive mode's share button: opens the share dialog with this run's
// score; it does not answer while the player is not logged in, and answers
// again once a login is announced ("OnFacebookLogin").

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "social/ScoredRun.h"

class Button_FBPost final : public zd::Behaviour {
    ZD_COMPONENT(Button_FBPost)
  public:
    zd::Ref<ScoredRun> gameController;  // setting: the drive game controller whose score is shared

    static void Describe(zd::TypeBuilder<Button_FBPost>& t);
    void Visit(zd::Fields& f) override;
    void Start() override;
    // Bound to the UI button's click.
    void FBPostButtonPressed();
    // The named message "OnFacebookLogin".
    void OnFacebookLogin();
};
