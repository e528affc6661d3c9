/*
 * Box arithmetic on a centre and half-size. Operations that need corners derive them with min()
 * and max(), and the growing ones write the result back through SetMinMax. Corners are not sorted,
 * so callers must pass min <= max to keep the extents from going negative.
 */
#include "platform/math/Bounds.h"

#include <glm/common.hpp>

namespace zd {

Bounds Bounds::FromCenterSize(glm::vec3 center, glm::vec3 size) {
    return {center, size * 0.5f};
}

Bounds Bounds::FromMinMax(glm::vec3 min, glm::vec3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

// On one axis, 2 and 6 give an extent of 2 and a centre of 4.
void Bounds::SetMinMax(glm::vec3 min, glm::vec3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

// A default box is a point at the origin, so growing it keeps the origin inside.
void Bounds::Encapsulate(glm::vec3 point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    extents += glm::vec3(amount * 0.5f);
}

bool Bounds::Contains(glm::vec3 point) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 lo = min(), hi = max();
    const glm::vec3 olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

// A point already inside comes back unchanged.
glm::vec3 Bounds::ClosestPoint(glm::vec3 point) const {
    return glm::clamp(point, min(), max());
}

}  // namespace zd
