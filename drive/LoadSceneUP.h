#pragma once
// Loads the named scene when a touch or click is released over this node's collider.

#include <string>

#include "platform/core/Behaviour.h"

class LoadSceneUP : public zd::Behaviour {
    ZD_COMPONENT(LoadSceneUP)
  public:
    std::string Scene;  // setting: scene name

    void Visit(zd::Fields& f) override { f.Field("Scene", Scene); }
    void OnPointerRelease() override;
};
