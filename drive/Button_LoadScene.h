#pragma once
// Bound to a UI button: loads the named scene.

#include <string>

#include "platform/core/Behaviour.h"

class Button_LoadScene : public zd::Behaviour {
    ZD_COMPONENT(Button_LoadScene)
  public:
    std::string Scene;  // setting: scene name

    static void Describe(zd::TypeBuilder<Button_LoadScene>& t) {
        t.Method("LoadNextScene", &Button_LoadScene::LoadNextScene);
    }
    void Visit(zd::Fields& f) override { f.Field("Scene", Scene); }
    void LoadNextScene();
};
