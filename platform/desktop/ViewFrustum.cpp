#include "platform/desktop/ViewFrustum.h"

#include <glm/geometric.hpp>

namespace zd {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is
    // the fourth row plus or minus one of the first three.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int i = 0; i < 3; ++i) {
        planes_[static_cast<std::size_t>(2 * i)] = row[3] + row[i];
        planes_[static_cast<std::size_t>(2 * i + 1)] = row[3] - row[i];
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
}

bool ViewFrustum::Outside(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

}  // namespace zd
