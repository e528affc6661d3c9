/*
 * When the player's layer enters the volume, this node becomes the spawn point and Example draws a
 * template, works out a position and instantiates the copy there.
 */
#include "drive/Spawn3.h"

#include "drive/DriveCommon.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

ZD_DEFINE_COMPONENT(Spawn3)

void Spawn3::Visit(zd::Fields& f) {
    f.Field("spawnObjects", spawnObjects);
    f.Field("spawnpont", spawnpont);
    f.Field("position", position);
    f.Field("obj", obj);
}

void Spawn3::OnVolumeEnter(zd::Collider& other) {
    if (!OnLayer(other, kPlayerLayer)) return;
    // Replaces a point wired in the scene, so the wired one counts only if Example is called
    // before the first entry.
    spawnpont = &node();
    Example();
}

void Spawn3::Example() {
    if (spawnObjects.empty() || !spawnpont) return;
    const int count = static_cast<int>(spawnObjects.size());
    const zd::Template* chosen =
        spawnObjects[static_cast<std::size_t>(engine().random().Range(0, count))].target.get();
    const glm::vec3 at = spawnpont->position();
    // Only z varies: a random value of 0.5 puts the object 2 units beyond the point.
    position = {at.x, at.y, at.z + engine().random().Value() * 4.0f};
    // An empty slot in the list has already updated position by now, but obj keeps the previous
    // object.
    if (!chosen) return;
    zd::Node* made = engine().Instantiate(*chosen, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    obj = made;
    made->SetParent(&node(), true);
}
