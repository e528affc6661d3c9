#pragma once
// The air of a scene: the light that comes from everywhere, the sky's
// colours, and the distance fog that fades what is far into the sky at the
// horizon, so that the end of the world is no hard edge. The first enabled
// one on an active node is used; without one a front end uses the defaults.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zd {

class Atmosphere final : public Component {
    ZD_COMPONENT(Atmosphere)
  public:
    Color ambientColor{0.42f, 0.45f, 0.52f,
                       1.0f};                   // light from the sky on every surface, default pale blue-grey
    Color skyColor{0.33f, 0.54f, 0.84f, 1.0f};  // the sky straight up, default blue
    Color horizonColor{0.76f, 0.85f, 0.93f, 1.0f};  // the sky at the horizon, and the fog's colour
    float fogStart = 0.0f;  // world units from the eye where fog begins, >= 0, default 0
    float fogEnd = 0.0f;    // where fog hides everything; <= fogStart: no fog (the default)

    void Visit(Fields& f) override;
};

}  // namespace zd
