/*
 * Turns the node each frame in proportion to elapsed time: 0.02 s gives -1 degree.
 */
#include "drive/rotatepower.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"

ZD_DEFINE_COMPONENT(rotatepower)

void rotatepower::Update() {
    node().Rotate({0.0f, kDegreesPerSecond * time().deltaTime, 0.0f});
}
