/*
 * Converts points between screen, viewport and world space for a perspective camera, and keeps the
 * engine's camera list in step with enabling and disabling. The pixel conversions only scale to or
 * from 0..1 and leave the projection to the viewport ones, which share one pair of half extents.
 * Screen size and node transform are read at each call, so results follow a resize or a moved node
 * at once.
 */
#include "platform/presentation/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/presentation/render/CameraList.h"

namespace zd {

ZD_DEFINE_COMPONENT(Camera)

Camera* Camera::main(Engine& engine) {
    for (Camera* c : engine.Get<CameraList>().cameras())
        if (!c->destroyed() && c->node().CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras(Engine& engine) {
    return engine.Get<CameraList>().cameras();
}

// Appending keeps the list in enabling order, which decides the camera main() returns when several
// carry the tag.
void Camera::EngineEnable() {
    engine().Get<CameraList>().cameras_.push_back(this);
}

void Camera::EngineDisable() {
    // Find, not Get: the list may already be gone while the engine shuts down.
    if (CameraList* list = engine().Find<CameraList>()) std::erase(list->cameras_, this);
}

int Camera::pixelWidth() const {
    return engine().application().screenWidth;
}
int Camera::pixelHeight() const {
    return engine().application().screenHeight;
}

float Camera::aspect() const {
    const int h = pixelHeight();
    // A screen without height counts as square, which avoids dividing by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::CullDistanceFor(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return farClipPlane;
    const float d = layerCullDistances[static_cast<std::size_t>(layer)];
    // A layer distance can only shorten the view: with a far plane of 1000, 200 gives 200, while
    // 5000 and 0 both give 1000.
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

namespace {
// Half the view's height and width at one unit in front of the camera.
glm::vec2 HalfExtentsAtUnitDepth(float fieldOfView, float aspect) {
    // The angle is halved because it spans the whole height: 90 degrees gives tan 45 = 1, and an
    // aspect of 2 then gives a half width of 2.
    const float halfH = std::tan(fieldOfView * 0.5f * Deg2Rad);
    return {halfH * aspect, halfH};
}
}  // namespace

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const glm::vec2 half = HalfExtentsAtUnitDepth(fieldOfView, aspect());
    // Viewport 0..1 becomes -1..1, so 0.5 lies on the forward axis. With z at 1, scaling by
    // nearClipPlane below lands exactly on the near plane.
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, 1.0f};
    const glm::quat r = node().rotation();
    const glm::vec3 origin = node().position() + r * (local * nearClipPlane);
    return Ray(origin, r * local);
}

Ray Camera::ScreenPointToRay(glm::vec3 pixel) const {
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return ViewportPointToRay({pixel.x / w, pixel.y / h, 0.0f});
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec3 local = glm::inverse(node().rotation()) * (world - node().position());
    const glm::vec2 half = HalfExtentsAtUnitDepth(fieldOfView, aspect());
    // A point on the camera's plane has no projection; nudge it to keep the result finite.
    const float z = std::abs(local.z) < 1e-6f ? (local.z < 0.0f ? -1e-6f : 1e-6f) : local.z;
    // With 90 degrees and aspect 1, a local point (2, 0, 4) gives x = (2 / 4 + 1) / 2 = 0.75. The
    // true depth is returned, not the nudged one; it is negative behind the camera, where x and y
    // come out mirrored.
    return {(local.x / (z * half.x) + 1.0f) * 0.5f, (local.y / (z * half.y) + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::vec2 half = HalfExtentsAtUnitDepth(fieldOfView, aspect());
    // Undoes WorldToViewportPoint: x 0.75 at depth 4 gives 0.5 * 4 = 2 again. At depth 0 every
    // viewport point falls on the camera's position.
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * half.x * viewport.z,
                          (viewport.y * 2.0f - 1.0f) * half.y * viewport.z, viewport.z};
    return node().position() + node().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 pixel) const {
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return ViewportToWorldPoint({pixel.x / w, pixel.y / h, pixel.z});
}

void Camera::Visit(Fields& f) {
    f.Field("fieldOfView", fieldOfView);
    f.Field("nearClipPlane", nearClipPlane);
    f.Field("farClipPlane", farClipPlane);
    // Files may list fewer than 32 distances; the rest stay 0 (the far plane).
    std::vector<float> distances(layerCullDistances.begin(), layerCullDistances.end());
    f.Field("layerCullDistances", distances);
    if (f.Reading()) {
        // Clearing first stops old distances from outliving a shorter list; entries past the 32nd
        // are dropped.
        layerCullDistances.fill(0.0f);
        std::copy_n(distances.begin(), std::min<std::size_t>(distances.size(), kLayerCount),
                    layerCullDistances.begin());
    }
    f.Field("layerCullSpherical", layerCullSpherical);
    f.Field("cullingMask", cullingMask);
    f.Field("clearFlags", clearFlags, kCameraClearFlagsNames);
    f.Field("backgroundColor", backgroundColor);
    f.Field("depth", depth);
}

}  // namespace zd
