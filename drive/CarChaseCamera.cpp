#include "drive/CarChaseCamera.h"

#include <glm/geometric.hpp>

#include "drive/DriveCommon.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/render/Camera.h"

ZD_DEFINE_COMPONENT(CarChaseCamera)

void CarChaseCamera::Visit(zd::Fields& f) {
    f.Field("distance", distance);
    f.Field("height", height);
    f.Field("heightOffset", heightOffset);
    f.Field("heightDamping", heightDamping);
    f.Field("rotationDamping", rotationDamping);
    f.Field("useSmoothRotation", useSmoothRotation);
    f.Field("minimumFOV", minimumFOV);
    f.Field("maximumFOV", maximumFOV);
    f.Field("maximumTilt", maximumTilt);
}

void CarChaseCamera::Start() {
    StartRoutine("wait1", &CarChaseCamera::wait1);
    cam = GetComponent<zd::Camera>();
    if (zd::Camera* c = cam.get()) {
        c->layerCullDistances.fill(0.0f);
        for (const LayerCull& l : kLayerCulls)
            c->layerCullDistances[static_cast<std::size_t>(l.layer)] = l.distance;
    }
}

zd::Routine CarChaseCamera::wait1() {
    co_await zd::WaitForSeconds(kCarWait);
    zd::Node* car = engine().FindWithTag(kCarTag);
    playerCar = car;
    playerRigid = car ? car->GetComponent<zd::Rigidbody>() : nullptr;
}

float CarChaseCamera::CarSpeed() const {
    const zd::Rigidbody* body = playerRigid.get();
    return body ? glm::length(body->velocity()) : 0.0f;
}

void CarChaseCamera::Update() {
    const zd::Node* car = playerCar.get();
    if (!car) return;
    const zd::Rigidbody* body = playerRigid.get();
    const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
    const glm::vec3 local = car->InverseTransformDirection(velocity);
    tiltAngle = zd::Lerp(tiltAngle, zd::Clamp(-local.x, -35.0f, 35.0f), 2.0f * time().deltaTime);
    if (!cam) cam = GetComponent<zd::Camera>();
    if (zd::Camera* c = cam.get())
        c->fieldOfView = zd::Lerp(minimumFOV, maximumFOV, glm::length(velocity) * 3.0f / 150.0f);
}

void CarChaseCamera::AfterUpdate() {
    const zd::Node* car = playerCar.get();
    if (!car || !playerRigid) return;
    const float speed = CarSpeed();
    const float dt = time().deltaTime;
    const glm::vec3 carPosition = car->position();

    const float wantedHeading = car->eulerAngles().y;
    const float wantedHeight = carPosition.y + height + zd::Lerp(-1.0f, 0.0f, speed * 3.0f / 20.0f);
    if (useSmoothRotation) rotationDamping = zd::Lerp(0.0f, 3.0f, speed * 3.0f / 40.0f);

    zd::Node& self = node();
    const float heading = zd::LerpAngle(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float cameraHeight = zd::Lerp(self.position().y, wantedHeight, heightDamping * dt);

    glm::vec3 position =
        carPosition - (zd::AngleAxis(heading, {0.0f, 1.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f)) * distance;
    position.y = cameraHeight;
    self.SetPosition(position);
    self.LookAt({carPosition.x, carPosition.y + heightOffset, carPosition.z});

    const glm::vec3 angles = self.eulerAngles();
    self.SetEulerAngles({angles.x, angles.y, zd::Clamp(tiltAngle, -kMaximumRoll, kMaximumRoll)});
}
