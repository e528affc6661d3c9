#pragma once
// A cockpit 3D text that mirrors the interface label tagged "feny" every
// frame, so it follows the label without delay.

#include "drive/TextMirror.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class textmesh final : public zd::Behaviour {
    ZD_COMPONENT(textmesh)
  public:
    zd::Ref<zd::Node> obj;  // the label's node: the one tagged "feny" at start, else as wired

    static constexpr const char* kSourceTag = "feny";

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    TextMirror mirror_;
};
