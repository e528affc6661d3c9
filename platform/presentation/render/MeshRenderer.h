#pragma once
// Draws one of the unit primitives at the node's transform.

#include "platform/presentation/render/PrimitiveType.h"
#include "platform/presentation/render/Renderer.h"

namespace zd {

class MeshRenderer final : public Renderer {
    ZD_COMPONENT(MeshRenderer)
  public:
    PrimitiveType mesh = PrimitiveType::Cube;  // the unit primitive drawn, default Cube

    // The primitive's box scaled by the node's lossy scale and rotated into
    // world space, centred on the node's position.
    Bounds bounds() const override;

    void Visit(Fields& f) override;
};

}  // namespace zd
