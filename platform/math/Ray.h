#pragma once

// Half-line from origin along a unit direction.

#include <glm/vec3.hpp>

#include "platform/math/Vector.h"

namespace zd {

struct Ray {
    glm::vec3 origin{0.0f};                 // start point, world units, default origin
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length (normalised on construction), default +z

    Ray() = default;
    Ray(glm::vec3 origin_, glm::vec3 direction_) : origin(origin_), direction(Normalized(direction_)) {}

    // Point at distance world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace zd
