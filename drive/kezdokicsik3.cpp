/*
 * Lays the opening traffic once: a second after the start it places three pooled objects ahead of
 * this node, then destroys the node, its work done.
 */
#include "drive/kezdokicsik3.h"

#include "drive/DemoScene.h"
#include "drive/DriveCommon.h"
#include "platform/core/Engine.h"

ZD_DEFINE_COMPONENT(kezdokicsik3)

void kezdokicsik3::Visit(zd::Fields& f) {
    f.Field("obj", obj);
    f.Field("obj2", obj2);
}

void kezdokicsik3::Start() {
    Manager2 = engine().Find(kPoolsManagerNode);
    StartRoutine("sec", &kezdokicsik3::sec);
}

zd::Routine kezdokicsik3::sec() {
    co_await zd::WaitForSeconds(1.0);
    Spawning();
}

void kezdokicsik3::Spawning() {
    const glm::vec3 p = node().position();
    zd::Random& random = engine().random();
    const float r1 = random.Value();
    const float r2 = random.Value();
    const float r3 = random.Value();
    // Each spot has its own draw within 35 units, so a draw of 0.5 puts the first at 307.5;
    // neighbouring spots stay at least 65 units apart.
    const glm::vec3 spots[] = {p + glm::vec3(0.0f, 0.0f, 290.0f + r1 * 35.0f),
                               p + glm::vec3(0.0f, 0.0f, 390.0f + r2 * 35.0f),
                               p + glm::vec3(0.0f, 0.0f, 490.0f + r3 * 35.0f)};
    // Without the manager node or its DemoScene nothing is laid, but the node is still destroyed.
    if (const DemoScene* traffic = Manager2 ? Manager2->GetComponent<DemoScene>() : nullptr)
        for (const glm::vec3& spot : spots) SpawnPooled(*this, traffic->templates, spot);
    // Comes last because the spawning above still uses this component.
    engine().Destroy(&node());
}
