#pragma once
// What the parts below the runner's GUI ask of the GUI manager: the run
// controller switches the screen and shows power-up progress, the player data
// fills the in-game counters, the missions show their banner and the
// tutorial triggers their hints. GUIManager implements it; those parts find
// it in the scene before their first frame.

#include <string>

#include "game/shared/SharedEnums.h"
#include "platform/core/Behaviour.h"

namespace Corvane::Game {

class Screens : public zd::Behaviour {
  public:
    virtual void ShowGUI(GUIState state) = 0;
    // `length`: seconds the power-up runs.
    virtual void ActivatePowerUp(PowerUpTypes powerUpType, bool active, float length) = 0;
    virtual void SetInGameScore(int score) = 0;
    virtual void SetInGameCoinCount(int coins, bool primaryCoins) = 0;
    virtual void ShowInGameMissionCompletePanel(const std::string& text) = 0;
    virtual void ShowTutorial(bool show, TutorialType tutorial) = 0;
};

}  // namespace Corvane::Game
