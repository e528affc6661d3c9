/*
 * Shows or hides a tutorial hint as the player enters or leaves the volume. Both events start the
 * same routine, with true for showing and false for hiding, and it passes the request to the GUI
 * once the frame ends.
 */
#include "player/TutorialTrigger.h"

#include "game/GameManager.h"
#include "game/Screens.h"
#include "game/shared/EnumNames.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace Corvane::Player {

ZD_DEFINE_COMPONENT_NAMED(TutorialTrigger, "Corvane.Player.TutorialTrigger")

void TutorialTrigger::Visit(zd::Fields& f) {
    f.Field("tutorialType", tutorialType, Game::kTutorialTypeNames);
}

void TutorialTrigger::OnCreate() {
    playerLayer = zd::LayerMask::NameToLayer(engine(), "Player");
    SetEnabled(false);
}

void TutorialTrigger::OnVolumeEnter(zd::Collider& other) {
    // The test for a negative number keeps an unresolved layer from matching any node.
    if (playerLayer >= 0 && other.node().layer == playerLayer)
        StartRoutine("ShowTutorial", &TutorialTrigger::ShowTutorial, true);
}

void TutorialTrigger::OnVolumeExit(zd::Collider& other) {
    if (playerLayer >= 0 && other.node().layer == playerLayer)
        StartRoutine("ShowTutorial", &TutorialTrigger::ShowTutorial, false);
}

zd::Routine TutorialTrigger::ShowTutorial(bool show) {
    co_await zd::WaitForEndOfFrame();
    // Looked up after the wait, so the manager is the one present at the frame's end; if it or its
    // GUI is missing, nothing is shown.
    const Game::GameManager* gm = Game::GameManager::instance.get();
    if (Game::Screens* gui = gm ? gm->guiManager.get() : nullptr) gui->ShowTutorial(show, tutorialType);
}

}  // namespace Corvane::Player
