/*
 * Stores layer names, tags and a symmetric 32 by 32 collision matrix, kept as one bit mask per
 * layer. Layer numbers outside 0..31 are tolerated everywhere: setters ignore them and getters
 * return a neutral value.
 */
#include "platform/data/ProjectSettings.h"

#include <algorithm>

namespace zd {

namespace {
bool InRange(int layer) {
    return layer >= 0 && layer < ProjectSettings::kLayerCount;
}
}  // namespace

ProjectSettings::ProjectSettings(Engine&) {
    layers_[0] = "Default";
    layers_[5] = "UI";
    tags_ = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    // All bits set: each layer starts out colliding with all 32, itself included.
    collides_.fill(~std::uint32_t{0});
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Unnamed slots hold "", so without this test an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view ProjectSettings::LayerToName(int layer) const {
    // The view points into layers_, so renaming the layer invalidates it.
    return InRange(layer) ? std::string_view(layers_[static_cast<std::size_t>(layer)]) : std::string_view{};
}

std::uint32_t ProjectSettings::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
        if (const int l = NameToLayer(n); l >= 0) mask |= std::uint32_t{1} << l;
    // "Default" and "UI" in their built-in slots give bits 0 and 5, a mask of 33.
    return mask;
}

void ProjectSettings::SetLayerName(int layer, std::string name) {
    if (InRange(layer)) layers_[static_cast<std::size_t>(layer)] = std::move(name);
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void ProjectSettings::AddTag(std::string tag) {
    if (!tag.empty() && !HasTag(tag)) tags_.push_back(std::move(tag));
}

bool ProjectSettings::GetIgnoreLayerCollision(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (collides_[static_cast<std::size_t>(a)] & (std::uint32_t{1} << b)) == 0;
}

void ProjectSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    const std::uint32_t bitA = std::uint32_t{1} << a;
    const std::uint32_t bitB = std::uint32_t{1} << b;
    // Both rows change together to keep the matrix symmetric: ignoring 5 and 8 clears bit 8 in row
    // 5 and bit 5 in row 8.
    auto& maskA = collides_[static_cast<std::size_t>(a)];
    auto& maskB = collides_[static_cast<std::size_t>(b)];
    if (ignore) {
        maskA &= ~bitB;
        maskB &= ~bitA;
    } else {
        maskA |= bitB;
        maskB |= bitA;
    }
}

std::uint32_t ProjectSettings::CollisionMask(int layer) const {
    return InRange(layer) ? collides_[static_cast<std::size_t>(layer)] : 0;
}

}  // namespace zd
