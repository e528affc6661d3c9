#pragma once
// Loads a scene by build index in the background, once, with a pulsing
// "Loading..." label that keeps pulsing while the current scene runs on.

#include "platform/core/Behaviour.h"
#include "platform/presentation/ui/Text.h"

class SceneLoader : public zd::Behaviour {
    ZD_COMPONENT(SceneLoader)
  public:
    bool loadScene = false;         // a load has been requested; never cleared
    int scene = 0;                  // setting: build index of the scene to load
    zd::Ref<zd::Text> loadingText;  // setting: the label

    static void Describe(zd::TypeBuilder<SceneLoader>& t);
    void Visit(zd::Fields& f) override;
    void Update() override;
    void LOAD();

  private:
    zd::Routine LoadNewScene();
};
