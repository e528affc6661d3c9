#pragma once
// A cockpit 3D text that mirrors the interface label tagged "gear" every
// frame, so it follows the label without delay.

#include "drive/TextMirror.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class gear final : public zd::Behaviour {
    ZD_COMPONENT(gear)
  public:
    zd::Ref<zd::Node> obj2;  // the label's node: the one tagged "gear" at start, else as wired

    static constexpr const char* kSourceTag = "gear";

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    TextMirror mirror_;
};
