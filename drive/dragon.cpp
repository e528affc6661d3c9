#include "drive/dragon.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

ZD_DEFINE_COMPONENT(dragon)

void dragon::Visit(zd::Fields& f) {
    f.Field("speed", speed);
}

void dragon::OnPhysicsStep() {
    zd::Rigidbody* body = GetComponent<zd::Rigidbody>();
    if (!body) return;
    // Inside a physics step the frame time is the step's length.
    body->MovePosition(body->position() + glm::vec3(0.0f, 0.0f, speed * time().deltaTime));
}
