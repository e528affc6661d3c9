/*
 * Takes only z from the camera each frame and holds x and y at zero.
 */
#include "drive/sky.h"

#include "platform/core/Node.h"

ZD_DEFINE_COMPONENT(sky)

void sky::Visit(zd::Fields& f) {
    f.Field("cam", cam);
}

void sky::Update() {
    if (const zd::Node* c = cam.get()) node().SetPosition({0.0f, 0.0f, c->position().z});
}
