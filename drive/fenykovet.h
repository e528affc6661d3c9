#pragma once
// Keeps a light 100 units ahead of the camera along the road, at its own x
// and y.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class fenykovet final : public zd::Behaviour {
    ZD_COMPONENT(fenykovet)
  public:
    zd::Ref<zd::Node> cam;  // the camera's node followed; nothing moves without it

    static constexpr float kAhead = 100.0f;  // world units along +z beyond the camera

    void Visit(zd::Fields& f) override;
    void Update() override;
};
