/*
 * Hands the configured scene name to the engine when its button calls.
 */
#include "drive/Button_LoadScene.h"

#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(Button_LoadScene)

void Button_LoadScene::LoadNextScene() {
    engine().LoadScene(Scene);
}
