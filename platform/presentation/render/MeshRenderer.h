#pragma once
// Draws a mesh at the node's transform: one of the unit primitives, or a
// mesh asset from a model file when `meshAsset` names one.

#include "platform/presentation/render/PrimitiveType.h"
#include "platform/presentation/render/Renderer.h"

namespace zd {

class MeshAsset;

class MeshRenderer final : public Renderer {
    ZD_COMPONENT(MeshRenderer)
  public:
    PrimitiveType mesh = PrimitiveType::Cube;  // the unit primitive drawn, default Cube
    // A model file and one node of its scene ("models/car.gltf#Body"; no '#':
    // the whole scene), drawn instead of `mesh`; unset by default. The mesh
    // keeps its own materials' colours, tinted by this renderer's material
    // colour (white leaves them as they are); see-through materials draw
    // after opaque meshes.
    AssetRef meshAsset;

    // The mesh asset drawn, once loaded (scene loads load the ones they
    // name); null for a primitive or an asset the engine has not loaded.
    const MeshAsset* meshData() const;

    // The drawn mesh's box scaled by the node's lossy scale and rotated into
    // world space (a primitive's box is centred on the node's position).
    Bounds bounds() const override;

    void Visit(Fields& f) override;

  private:
    mutable const MeshAsset* resolved_ = nullptr;  // the asset last found for resolvedName_
    mutable std::string resolvedName_;
};

}  // namespace zd
