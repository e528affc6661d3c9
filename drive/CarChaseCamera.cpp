/*
 * Follows a car with a camera in two passes per frame. A delayed routine finds the car first;
 * until then both passes return early. Update turns the car's velocity into tilt and field of
 * view, and AfterUpdate then places the camera from the car's position and heading, using that
 * tilt as roll.
 */
#include "drive/CarChaseCamera.h"

#include <cmath>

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
    // A local x velocity of 10 aims for -10; at 60 frames a second the tilt covers a thirtieth of
    // the gap per frame.
    tiltAngle = zd::Lerp(tiltAngle, zd::Clamp(-local.x, -35.0f, 35.0f), 2.0f * time().deltaTime);
    if (!cam) cam = GetComponent<zd::Camera>();
    if (zd::Camera* c = cam.get())
        c->fieldOfView = zd::Lerp(minimumFOV, maximumFOV, glm::length(velocity) * 3.0f / 150.0f);
}

namespace {

// Yaw of a direction in degrees, [0, 360): the heading Euler angles give a rotation whose forward it is.
float HeadingOf(const glm::vec3& forward) {
    // atan2 gives -90 for a forward along -x, which Repeat wraps to 270.
    return zd::Repeat(std::atan2(forward.x, forward.z) * zd::Rad2Deg, 360.0f);
}

}  // namespace

void CarChaseCamera::AfterUpdate() {
    const zd::Node* car = playerCar.get();
    if (!car || !playerRigid) return;
    const float speed = CarSpeed();
    const float dt = time().deltaTime;
    const glm::vec3 carPosition = car->position();

    const float wantedHeading = HeadingOf(car->forward());
    // One unit lower at rest, half a unit at about 3.3 units per second, full height from about
    // 6.7.
    const float wantedHeight = carPosition.y + height + zd::Lerp(-1.0f, 0.0f, speed * 3.0f / 20.0f);
    // Overwrites the setting: 0 at rest, 1.5 at about 6.7 units per second, 3 from about 13.3.
    if (useSmoothRotation) rotationDamping = zd::Lerp(0.0f, 3.0f, speed * 3.0f / 40.0f);

    zd::Node& self = node();
    if (self.rotation() != written_) heading_ = HeadingOf(self.forward());
    const float heading = zd::LerpAngle(heading_, wantedHeading, rotationDamping * dt);
    const float cameraHeight = zd::Lerp(self.position().y, wantedHeight, heightDamping * dt);

    const float headingRadians = heading * zd::Deg2Rad;
    // At heading 0 this is straight back along z: with the default distance, a car at z 100 puts
    // the camera at z 94.
    glm::vec3 position =
        carPosition - glm::vec3(std::sin(headingRadians), 0.0f, std::cos(headingRadians)) * distance;
    position.y = cameraHeight;

    // Looking at the point above the car, rolled with the car's slide.
    const glm::vec3 look = glm::vec3(carPosition.x, carPosition.y + heightOffset, carPosition.z) - position;
    const float roll = zd::Clamp(tiltAngle, -kMaximumRoll, kMaximumRoll);
    float pitch = 0.0f;
    float yaw = 0.0f;
    if (glm::dot(look, look) < 1e-12f) {
        // On the point itself: no direction to look along; the camera keeps its own.
        const glm::vec3 angles = self.eulerAngles();
        pitch = angles.x;
        yaw = angles.y;
    } else {
        // Looking down is positive: a point 1.25 below and 6 away horizontally gives about 11.8
        // degrees.
        pitch = std::atan2(-look.y, std::hypot(look.x, look.z)) * zd::Rad2Deg;
        yaw = HeadingOf(look);
    }
    self.SetPositionAndRotation(position, zd::Euler(pitch, yaw, roll));
    heading_ = yaw;
    // Read back from the node rather than kept from the Euler result, so next frame's comparison
    // is with the value the node itself returns.
    written_ = self.rotation();
}
