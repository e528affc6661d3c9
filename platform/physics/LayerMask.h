#pragma once
// Layer numbers and masks from layer names, as designer data and game code
// spell them; the names are the physics world's layer-name table.

#include <initializer_list>
#include <string_view>

namespace zd {

class Engine;
class PhysicsWorld;

struct LayerMask {
    static int NameToLayer(Engine& engine, std::string_view name);   // -1 when unknown
    static std::string_view LayerToName(Engine& engine, int layer);  // empty when unnamed
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(Engine& engine, std::initializer_list<std::string_view> names);
    static int GetMask(const PhysicsWorld& world, std::initializer_list<std::string_view> names);
};

}  // namespace zd
