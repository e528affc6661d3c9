#pragma once
// Small helpers of the runner's track.

#include <glm/vec3.hpp>

namespace zd {
class Node;
}  // namespace zd

namespace Corvane {

class CorvaneKitUtility {
  public:
    CorvaneKitUtility() = delete;

    // Depth first: every child of `obj` (recursively), then `obj` itself, is
    // set active or inactive, so each node's own active flag is set, not only
    // its place in the hierarchy.
    static void ActiveRecursively(zd::Node& obj, bool active);
    // Quadratic Bezier point (1 - t)^2 p0 + 2 t (1 - t) p1 + t^2 p2.
    static glm::vec3 CalculateBezierPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                          float t);
};

}  // namespace Corvane
