#include "platform/presentation/render/WorldBox.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/Node.h"

namespace zd {

// A box rotated by R has world half-size |R| * e (the absolute values of the
// rotation's entries): exact for the box's corners.
Bounds WorldBoxOf(const Node& node, glm::vec3 localCenter, glm::vec3 localExtents) {
    const glm::vec3 e = glm::abs(localExtents * node.lossyScale());
    const glm::mat3 r = glm::mat3_cast(node.rotation());
    glm::vec3 world{0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) world[row] += std::abs(r[col][row]) * e[col];
    }
    Bounds b;
    b.center = node.TransformPoint(localCenter);
    b.extents = world;
    return b;
}

}  // namespace zd
