/*
 * Rewrites only z from the camera each frame: a camera at 250 puts the node at 350.
 */
#include "drive/fenykovet.h"

#include "platform/core/Node.h"

ZD_DEFINE_COMPONENT(fenykovet)

void fenykovet::Visit(zd::Fields& f) {
    f.Field("cam", cam);
}

void fenykovet::Update() {
    const zd::Node* c = cam.get();
    if (!c) return;
    const glm::vec3 own = node().position();
    node().SetPosition({own.x, own.y, c->position().z + kAhead});
}
