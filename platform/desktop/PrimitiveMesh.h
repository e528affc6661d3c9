#pragma once
// The vertices of the engine's unit primitives, built on the CPU. Triangles
// wind counter-clockwise around their outward normal (cross(b - a, c - a)
// points out); sizes match PrimitiveExtents.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/presentation/render/PrimitiveType.h"

namespace zd {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle
};

MeshData BuildPrimitive(PrimitiveType type);

}  // namespace zd
