#pragma once
// The traffic starter: one second after the scene's first frame places the
// first three traffic cars, each in its 35-unit band ahead of its own
// position (290, 390 and 490 on), and removes itself.

#include "platform/core/Behaviour.h"

class kezdokicsik3 final : public zd::Behaviour {
    ZD_COMPONENT(kezdokicsik3)
  public:
    zd::Ref<zd::Node> Manager2;  // the "PoolsManager" node, found before the first frame
    zd::Ref<zd::Node> obj;       // designer reference; nothing reads it
    zd::Ref<zd::Node> obj2;      // designer reference; nothing reads it

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Spawning();

  private:
    zd::Routine sec();
};
