/*
 * LOAD sets a flag, changes the label and starts a routine that checks the background load once a
 * frame, while Update keeps changing the label's alpha.
 */
#include "drive/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"

ZD_DEFINE_COMPONENT(SceneLoader)

void SceneLoader::Describe(zd::TypeBuilder<SceneLoader>& t) {
    t.Method("LOAD", &SceneLoader::LOAD);
}

void SceneLoader::Visit(zd::Fields& f) {
    f.Field("scene", scene);
    f.Field("loadingText", loadingText);
}

void SceneLoader::Update() {
    if (!loadingText) return;
    loadingText->color.a = zd::PingPong(time().time, 1.0f);
}

void SceneLoader::LOAD() {
    // The flag stays set, so a second call cannot start another load.
    if (loadScene) return;
    loadScene = true;
    if (loadingText) loadingText->text = "Loading...";
    StartRoutine("LoadNewScene", &SceneLoader::LoadNewScene);
    Update();
}

zd::Routine SceneLoader::LoadNewScene() {
    auto op = engine().LoadSceneAsync(scene);
    while (!op->isDone()) co_await zd::NextFrame();
}
