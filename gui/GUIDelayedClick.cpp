/*
 * Gates a button's bound calls behind the delay kept by GUIManager; a refused tap plays no sound,
 * runs no call and still restarts that delay.
 */
#include "gui/GUIDelayedClick.h"

#include "game/AudioManager.h"
#include "gui/GUIManager.h"

namespace Corvane::Game {

ZD_DEFINE_COMPONENT_NAMED(GUIDelayedClick, "Corvane.Game.GUIDelayedClick")

void GUIDelayedClick::Visit(zd::Fields& f) {
    f.Field("onClick", onClick);
}

void GUIDelayedClick::OnClick() {
    if (GUIManager* gui = GUIManager::instance.get(); gui && !gui->CanClick()) return;
    if (AudioManager* audio = AudioManager::instance.get())
        audio->PlaySoundEffect(SoundEffects::GUITapSoundEffect);
    for (const zd::PersistentCall& call : onClick) call.Invoke({});
}

}  // namespace Corvane::Game
