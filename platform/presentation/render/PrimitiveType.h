#pragma once
// The built-in unit meshes a mesh renderer can draw.

#include <glm/vec3.hpp>

#include "platform/core/Fields.h"

namespace zd {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr EnumName kPrimitiveTypeNames[] = {
    {"Cube", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5},
};

// Half-size of the unit primitive in its own space, centred on the origin:
// cube and sphere 1 across, capsule and cylinder 1 across and 2 tall, the
// plane 10 x 10 in x-z, the quad 1 x 1 in x-y.
constexpr glm::vec3 PrimitiveExtents(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
        case PrimitiveType::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return {0.5f, 1.0f, 0.5f};
        case PrimitiveType::Plane:
            return {5.0f, 0.0f, 5.0f};
        case PrimitiveType::Quad:
            return {0.5f, 0.5f, 0.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace zd
