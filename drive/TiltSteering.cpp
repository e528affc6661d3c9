#include "drive/TiltSteering.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"

namespace {
// Forward speed (m/s) from which the car is guided onto the aim.
constexpr float kGuidedSpeed = 2.0f;
// Most sideways speed asked for per unit of forward speed (a course of about 27 degrees).
constexpr float kMaxCourse = 0.5f;
// Seconds in which the car turns onto the course asked for.
constexpr float kTurnTime = 0.2f;

float Heading(const zd::Node& car) {
    const glm::vec3 forward = car.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(forward.x, forward.z);
}
}  // namespace

void TiltSteering::Visit(zd::Fields& f) {
    f.Field("shiftSpeed", shiftSpeed);
    f.Field("laneLimit", laneLimit);
    f.Field("settleTime", settleTime);
}

bool TiltSteering::Guided(const zd::VehicleController& car) const {
    const zd::Rigidbody* body = car.body();
    if (!body || settleTime <= 0.0f || car.steerAcceleration <= 0.0f) return false;
    return body->velocity().z >= kGuidedSpeed && std::abs(Heading(car.node())) < 1.5f;
}

void TiltSteering::Step(float share, const zd::VehicleController& car, float seconds) {
    const float x = car.node().position().x;
    if (!Guided(car)) {
        aim = zd::Clamp(x, -laneLimit, laneLimit);
        return;
    }
    aim += share * shiftSpeed * seconds;
    aim = zd::Clamp(aim, x - laneLimit, x + laneLimit);
    aim = zd::Clamp(aim, -laneLimit, laneLimit);
}

float TiltSteering::Steering(float share, const zd::VehicleController& car) const {
    if (!Guided(car)) return share;
    const glm::vec3 velocity = car.body()->velocity();
    // Sideways: the aim's own motion, and closing in on it.
    const float aimSpeed = std::abs(aim) < laneLimit ? share * shiftSpeed : 0.0f;
    // Closing in no faster than the car can stop sideways at half its steering.
    const float error = aim - car.node().position().x;
    const float closing =
        std::min(std::abs(error) / settleTime, std::sqrt(car.steerAcceleration * std::abs(error)));
    const float wanted = zd::Clamp(aimSpeed + std::copysign(closing, error), -kMaxCourse * velocity.z,
                                   kMaxCourse * velocity.z);
    // Turning onto that course at rate r asks for r x speed sideways, which
    // full steering gives as the car's steerAcceleration.
    const float turnRate = (std::atan2(wanted, velocity.z) - Heading(car.node())) / kTurnTime;
    return zd::Clamp(turnRate * velocity.z / car.steerAcceleration, -1.0f, 1.0f);
}
