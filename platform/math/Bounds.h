#pragma once

// Axis-aligned bounding box stored as centre and half-size.

#include <glm/vec3.hpp>

namespace zd {

struct Bounds {
    glm::vec3 center{0.0f};   // centre in world units, default origin
    glm::vec3 extents{0.0f};  // half the size along each axis, world units, >= 0, default 0

    static Bounds FromCenterSize(glm::vec3 center, glm::vec3 size);
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max);

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetMinMax(glm::vec3 min, glm::vec3 max);

    // Grows the box just enough to hold point / other.
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount along every axis (the extents by half of it).
    void Expand(float amount);

    // Inclusive: points on the faces are inside, and boxes sharing only a face intersect.
    bool Contains(glm::vec3 point) const;
    bool Intersects(const Bounds& other) const;
    glm::vec3 ClosestPoint(glm::vec3 point) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace zd
