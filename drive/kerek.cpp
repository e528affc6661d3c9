/*
 * Adds speed times the frame time to z, so at speed 6 a frame of 0.5 s moves the node 3 units.
 */
#include "drive/kerek.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"

ZD_DEFINE_COMPONENT(kerek)

void kerek::Visit(zd::Fields& f) {
    f.Field("speed", speed);
}

void kerek::AfterUpdate() {
    node().SetPosition(node().position() + glm::vec3(0.0f, 0.0f, speed * time().deltaTime));
}
