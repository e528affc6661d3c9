/*
 * Adds three GUI component types to the registry passed in and keeps no state of its own.
 */
#include "gui/GuiTypes.h"

#include "gui/AnimationEvent.h"
#include "gui/GUIClickEventReceiver.h"
#include "gui/GUIManager.h"
#include "platform/core/TypeInfo.h"

namespace Corvane::Game {

void RegisterGuiTypes(zd::TypeRegistry& registry) {
    registry.Add<GUIManager>();
    registry.Add<GUIClickEventReceiver>();
    registry.Add<AnimationEvent>();
}

}  // namespace Corvane::Game
