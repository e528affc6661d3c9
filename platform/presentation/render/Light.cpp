/*
 * The direction is read from the node at each call, so turning the node turns the light.
 */
#include "platform/presentation/render/Light.h"

#include "platform/core/Node.h"

namespace zd {

ZD_DEFINE_COMPONENT(Light)

glm::vec3 Light::direction() const {
    return node().forward();
}

void Light::Visit(Fields& f) {
    f.Field("color", color);
    f.Field("intensity", intensity);
}

}  // namespace zd
