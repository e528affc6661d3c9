#pragma once
// A trigger volume on the tutorial's track that shows a hint while the
// player is inside it: entering shows tutorialType's hint and leaving hides
// it, each at the end of that frame, through the GUI manager. It disables
// itself when it comes alive; the volume still reports to it.

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"

namespace Corvane::Player {

class TutorialTrigger : public zd::Behaviour {
    ZD_COMPONENT(TutorialTrigger)
  public:
    Game::TutorialType tutorialType = Game::TutorialType::Jump;  // the hint shown; default Jump

    int playerLayer = -1;  // number of the layer "Player"

    void Visit(zd::Fields& f) override;
    void OnCreate() override;
    void OnVolumeEnter(zd::Collider& other) override;
    void OnVolumeExit(zd::Collider& other) override;

  private:
    zd::Routine ShowTutorial(bool show);
};

}  // namespace Corvane::Player
