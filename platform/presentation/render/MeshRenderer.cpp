/*
 * Gives the world box of the chosen primitive and saves that choice after the base renderer's own
 * fields.
 */
#include "platform/presentation/render/MeshRenderer.h"

#include "platform/presentation/render/WorldBox.h"

namespace zd {

ZD_DEFINE_COMPONENT(MeshRenderer)

Bounds MeshRenderer::bounds() const {
    return WorldBoxOf(node(), glm::vec3(0.0f), PrimitiveExtents(mesh));
}

void MeshRenderer::Visit(Fields& f) {
    Renderer::Visit(f);
    f.Field("mesh", mesh, kPrimitiveTypeNames);
}

}  // namespace zd
