#pragma once
// Keeps the sky on the world's centre line level with the camera along the
// road: position (0, 0, z of the camera).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class sky final : public zd::Behaviour {
    ZD_COMPONENT(sky)
  public:
    zd::Ref<zd::Node> cam;  // the camera's node followed; nothing moves without it

    void Visit(zd::Fields& f) override;
    void Update() override;
};
