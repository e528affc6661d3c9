#pragma once
// A cockpit 3D text that mirrors the interface label tagged "Finish" every
// frame, so it follows the label without delay.

#include "drive/TextMirror.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class rpm final : public zd::Behaviour {
    ZD_COMPONENT(rpm)
  public:
    zd::Ref<zd::Node> obj2;  // the label's node: the one tagged "Finish" at start, else as wired

    static constexpr const char* kSourceTag = "Finish";

    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    TextMirror mirror_;
};
