#pragma once
// A mesh read from a model file: what a mesh renderer draws in place of a
// primitive. One node of the file's scene with everything under it, in that
// node's own space (its own transform left out, so the engine node that
// draws it takes its place), as one vertex list and index list split into
// surfaces of one material each.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace zd {

struct MeshMaterial {
    std::string name;                // as named in the file; may be empty
    Color baseColor = Color::white;  // multiplies the vertex colours; alpha < 1 with `blend` is see-through
    glm::vec3 emission{0.0f};        // light of its own, linear RGB, added after lighting
    bool blend = false;              // drawn see-through (after opaque meshes, without writing depth)
};

struct MeshAssetVertex {
    glm::vec3 position{0.0f};            // in the mesh's own space
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    Color color = Color::white;          // the file's vertex colour, white where it has none
};

// A run of triangles drawn with one material.
struct MeshSurface {
    std::uint32_t firstIndex = 0;  // into `indices`
    std::uint32_t indexCount = 0;  // three per triangle
    std::uint32_t material = 0;    // into `materials`
};

class MeshAsset {
  public:
    std::string name;  // "models/car.gltf#Body": the file and the node drawn
    std::vector<MeshAssetVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from the front
    std::vector<MeshSurface> surfaces;   // opaque surfaces first, then see-through ones
    std::vector<MeshMaterial> materials;
    glm::vec3 boundsMin{0.0f};  // the box around every vertex, own space
    glm::vec3 boundsMax{0.0f};

    glm::vec3 center() const { return (boundsMin + boundsMax) * 0.5f; }
    glm::vec3 extents() const { return (boundsMax - boundsMin) * 0.5f; }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // The first surface drawn see-through (surfaces.size() when none is).
    std::size_t firstBlendSurface() const;
    const MeshMaterial* FindMaterial(std::string_view materialName) const;
};

// Splits "models/car.gltf#Body" into the file and the node name (empty when
// there is no '#': the whole scene of the file).
struct MeshAssetName {
    std::string_view file;
    std::string_view node;
};
MeshAssetName SplitMeshAssetName(std::string_view name);

// Whether an asset name names a model file (.gltf or .glb, with or without a node).
bool IsModelFile(std::string_view name);

}  // namespace zd
