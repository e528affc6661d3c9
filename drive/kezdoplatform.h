#pragma once
// The road starter: before its first frame lays the first four road pieces
// (one piece length, 95.4, apart from its own position on) and removes itself.

#include "platform/core/Behaviour.h"

class kezdoplatform final : public zd::Behaviour {
    ZD_COMPONENT(kezdoplatform)
  public:
    zd::Ref<zd::Node> Manager2;  // the "PoolsManager" node, found before the first frame

    void Start() override;
    void Spawning();
};
