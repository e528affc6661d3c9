#include "drive/CarPreview.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/presentation/render/Camera.h"
#include "platform/presentation/render/MeshAsset.h"
#include "platform/presentation/render/MeshRenderer.h"
#include "platform/presentation/ui/RectTransform.h"

ZD_DEFINE_COMPONENT(CarPreview)

void CarPreview::Visit(zd::Fields& f) {
    f.Field("frame", frame);
    f.Field("distance", distance);
    f.Field("margin", margin);
    f.Field("turnSpeed", turnSpeed);
}

void CarPreview::AfterUpdate() {
    const zd::Camera* camera = zd::Camera::main(engine());
    if (!model_) model_ = GetComponent<zd::MeshRenderer>();
    const zd::MeshAsset* mesh = model_ ? model_->meshData() : nullptr;
    if (!camera || !frame || !mesh || distance <= 0.0f) return;
    const zd::Rect r = frame->screenRect();
    const glm::vec2 mid = r.center();
    const glm::vec3 at = camera->ScreenToWorldPoint({mid, distance});
    const float across = glm::length(camera->ScreenToWorldPoint({r.xMax(), mid.y, distance}) -
                                     camera->ScreenToWorldPoint({r.xMin(), mid.y, distance}));
    const float up = glm::length(camera->ScreenToWorldPoint({mid.x, r.yMax(), distance}) -
                                 camera->ScreenToWorldPoint({mid.x, r.yMin(), distance}));
    const glm::vec3 size = mesh->boundsMax - mesh->boundsMin;
    const float room = 1.0f + std::clamp(margin, 0.0f, 0.99f);
    // Across the frame the car turns through every heading: its footprint's diagonal must fit.
    const float longest = std::hypot(size.x, size.z) * room, tall = size.y * room;
    if (longest <= 0.0f || tall <= 0.0f) return;
    // Parts of the car nearer the camera than its middle look larger: a car
    // whose half-size is h at distance d stays inside a frame whose half-size
    // at that distance is a when h <= a d / (d + a).
    const float nearer = distance / (distance + 0.5f * std::max(across, up));
    const float scale = std::min(across / longest, up / tall) * nearer;

    yaw = std::fmod(yaw + turnSpeed * time().unscaledDeltaTime, 360.0f);
    // Turned against the line of sight, so that every frame shows its car from the same side.
    const glm::vec3 sight = at - camera->node().position();
    const float heading = glm::degrees(std::atan2(sight.x, sight.z));
    const glm::quat turn = zd::Euler(0.0f, heading + 90.0f + yaw, 0.0f);
    node().SetRotation(turn);
    node().SetLocalScale(glm::vec3(scale));
    // The model's middle, not its origin, under the frame's middle.
    node().SetPosition(at - turn * (mesh->center() * scale));
}
