/*
 * Draws on a named mesh asset when it can be found, and sizes the world box by the primitive
 * otherwise.
 */
#include "platform/presentation/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshAssetLibrary.h"
#include "platform/presentation/render/WorldBox.h"

namespace zd {

ZD_DEFINE_COMPONENT(MeshRenderer)

const MeshAsset* MeshRenderer::meshData() const {
    if (!meshAsset) return nullptr;
    // Only a successful lookup is reused: a changed name is looked up again, and a missing asset
    // is retried at each call, so one added later is picked up.
    if (resolved_ && resolvedName_ == meshAsset.name) return resolved_;
    MeshAssetLibrary* library = engine().Find<MeshAssetLibrary>();
    resolved_ = library ? library->Use(meshAsset.name) : nullptr;
    if (resolved_) resolvedName_ = meshAsset.name;
    return resolved_;
}

Bounds MeshRenderer::bounds() const {
    if (const MeshAsset* asset = meshData()) return WorldBoxOf(node(), asset->center(), asset->extents());
    return WorldBoxOf(node(), glm::vec3(0.0f), PrimitiveExtents(mesh));
}

void MeshRenderer::Visit(Fields& f) {
    Renderer::Visit(f);
    f.Field("mesh", mesh, kPrimitiveTypeNames);
    f.Field("meshAsset", meshAsset);
}

}  // namespace zd
