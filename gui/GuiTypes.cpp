/*
 * Registers the GUI component types with the type registry passed in, one Add call per type; a
 * further GUI component would be added here likewise.
 */
#include "gui/GuiTypes.h"

#include "gui/AnimationEvent.h"
#include "gui/GUIClickEventReceiver.h"
#include "gui/GUIDelayedClick.h"
#include "gui/GUIManager.h"
#include "gui/coins.h"
#include "platform/core/TypeInfo.h"

namespace Corvane::Game {

void RegisterGuiTypes(zd::TypeRegistry& registry) {
    registry.Add<GUIManager>();
    registry.Add<GUIClickEventReceiver>();
    registry.Add<AnimationEvent>();
    registry.Add<GUIDelayedClick>();
    registry.Add<::coins>();
}

}  // namespace Corvane::Game
