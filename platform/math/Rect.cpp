/*
 * Builds a rectangle from its edges and tests points and other rectangles against those edges.
 */
#include "platform/math/Rect.h"

namespace zd {

// The edges are not sorted, so swapped ones give a negative size.
Rect Rect::MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

bool Rect::Contains(glm::vec2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

}  // namespace zd
