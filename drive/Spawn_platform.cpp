#include "drive/Spawn_platform.h"

#include "drive/DemoScene1.h"
#include "drive/DriveCommon.h"
#include "drive/pool/Extentions.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(Spawn_platform)

namespace {
// 381.3, not 4 x 95.4: every fourth gap is 95.1, as the road has always been laid.
constexpr float kNextPiece = 381.3f;
}  // namespace

void Spawn_platform::Visit(zd::Fields& f) {
    f.Field("position", position);
    f.Field("obj", obj);
}

void Spawn_platform::Start() {
    Manager = engine().Find(kPoolsManagerNode);
}

void Spawn_platform::OnVolumeEnter(zd::Collider& other) {
    if (OnLayer(other, kPlayerLayer)) Example();
}

void Spawn_platform::OnVolumeExit(zd::Collider& other) {
    if (OnLayer(other, kPlayerLayer)) Stashbay::Extentions::Despawn(&node());
}

void Spawn_platform::Example() {
    // A copy can be entered in the frame it was laid, before its Start.
    if (!Manager) Manager = engine().Find(kPoolsManagerNode);
    const DemoScene1* road = Manager ? Manager->GetComponent<DemoScene1>() : nullptr;
    if (road) SpawnPooled(*this, road->templates, node().position() + glm::vec3(0.0f, 0.0f, kNextPiece));
}
