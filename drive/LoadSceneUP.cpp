/*
 * Passes the configured scene name to the engine on pointer release.
 */
#include "drive/LoadSceneUP.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(LoadSceneUP)

void LoadSceneUP::OnPointerRelease() {
    engine().LoadScene(Scene);
}
