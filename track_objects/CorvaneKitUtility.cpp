#include "track_objects/CorvaneKitUtility.h"

#include "platform/core/Node.h"

namespace Corvane {

void CorvaneKitUtility::ActiveRecursively(zd::Node& obj, bool active) {
    // By index: a handler called on (de)activation may re-parent a child.
    for (int i = 0; i < obj.childCount(); ++i) ActiveRecursively(*obj.GetChild(i), active);
    obj.SetActive(active);
}

glm::vec3 CorvaneKitUtility::CalculateBezierPoint(const glm::vec3& p0, const glm::vec3& p1,
                                                  const glm::vec3& p2, float t) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

}  // namespace Corvane
