/*
 * Eases the node from its current rotation towards a target rebuilt each frame from the device's
 * tilt.
 */
#include "drive/aaa.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"

ZD_DEFINE_COMPONENT(aaa)

void aaa::Visit(zd::Fields& f) {
    f.Field("localRotation", localRotation);
}

void aaa::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    const float sideways = engine().input().acceleration().x;
    const glm::quat target = zd::Euler(kPitch, 0.0f, kRollPerG * sideways);
    // A 1/60 s frame closes 0.8 of the gap; a 1/30 s frame closes 1 - 0.2^2 = 0.96, the same as
    // two short ones.
    const float factor = 1.0f - std::pow(kShareLeftPerStep, dt / kReferenceStep);
    node().SetRotation(zd::Slerp(node().rotation(), target, factor));
}
