#include "platform/desktop/DeviceTilt.h"

#include <cmath>
#include <numbers>

namespace zd {
namespace {

// The device's axes turned into the screen's.
glm::vec3 ToScreen(glm::vec3 device, int screenAngle) {
    const int quarter = ((screenAngle % 360 + 360) % 360 + 45) / 90 % 4;
    switch (quarter) {
        case 1:
            return {-device.y, device.x, device.z};
        case 2:
            return {-device.x, -device.y, device.z};
        case 3:
            return {device.y, -device.x, device.z};
        default:
            return device;
    }
}

}  // namespace

glm::vec3 AccelerationFromMotion(glm::vec3 includingGravity, int screenAngle) {
    // The sensor reads the push that holds the phone up; the engine reads
    // gravity's pull, in g.
    return ToScreen(-includingGravity / kStandardGravity, screenAngle);
}

glm::vec3 AccelerationFromOrientation(float beta, float gamma, int screenAngle) {
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    const float b = beta * kRadians, g = gamma * kRadians;
    // Down in the device's axes after turning it by beta about x, then gamma about y.
    const glm::vec3 down{std::cos(b) * std::sin(g), -std::sin(b), -std::cos(b) * std::cos(g)};
    return ToScreen(down, screenAngle);
}

}  // namespace zd
