#include "drive/kezdoplatform.h"

#include "drive/DemoScene1.h"
#include "drive/DriveCommon.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(kezdoplatform)

namespace {
// Offsets along +z of the first pieces, in the order they are laid.
constexpr float kFirstPieces[] = {95.4f, 190.8f, 286.2f, 0.0f};
}  // namespace

void kezdoplatform::Start() {
    Manager2 = engine().Find(kPoolsManagerNode);
    Spawning();
}

void kezdoplatform::Spawning() {
    const glm::vec3 p = node().position();
    if (const DemoScene1* road = Manager2 ? Manager2->GetComponent<DemoScene1>() : nullptr)
        for (float dz : kFirstPieces) SpawnPooled(*this, road->templates, p + glm::vec3(0.0f, 0.0f, dz));
    engine().Destroy(&node());
}
