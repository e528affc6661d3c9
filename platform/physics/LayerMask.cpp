/*
 * Turns layer names into numbers and bit masks by asking the physics world for its name table; the
 * Engine forms look that world up first.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace zd {

int LayerMask::NameToLayer(Engine& engine, std::string_view name) {
    return engine.Get<PhysicsWorld>().NameToLayer(name);
}

std::string_view LayerMask::LayerToName(Engine& engine, int layer) {
    return engine.Get<PhysicsWorld>().LayerToName(layer);
}

int LayerMask::GetMask(Engine& engine, std::initializer_list<std::string_view> names) {
    return GetMask(engine.Get<PhysicsWorld>(), names);
}

int LayerMask::GetMask(const PhysicsWorld& world, std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = world.NameToLayer(n);
        // Unknown names come back as -1 and are skipped; layers 0 and 5 give 1 | 32 = 33.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

}  // namespace zd
