/*
 * Starts the GUI manager's panel routine, or does nothing when no manager instance exists.
 */
#include "gui/AnimationEvent.h"

#include "gui/GUIManager.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(AnimationEvent, "AnimationEvent")

void AnimationEvent::AnimationComplete() {
    if (GUIManager* gui = GUIManager::instance.get()) StartRoutine(gui->InGameMissionPanelHidden());
}

}  // namespace Corvane::Game
