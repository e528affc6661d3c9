#pragma once
// A directional light (the sun): it shines along its node's forward (+z)
// axis from infinitely far away, on every mesh alike.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zd {

class Light final : public Component {
    ZD_COMPONENT(Light)
  public:
    Color color{1.0f, 0.95f, 0.86f, 1.0f};  // the light's colour, default warm white
    float intensity = 0.75f;  // multiplies `color` on surfaces facing the light, >= 0, default 0.75

    // The unit direction the light travels in, world space.
    glm::vec3 direction() const;

    void Visit(Fields& f) override;
};

}  // namespace zd
