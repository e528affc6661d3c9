/*
 * Stores a material's named floats and colours in two separate lists, searched linearly by name,
 * and saves them with its name and main colour. The setters overwrite an existing entry or append
 * a new one, so they never create duplicates.
 */
#include "platform/presentation/render/Material.h"

namespace zd {

void Material::SetFloat(std::string_view property, float value) {
    for (auto& p : floats_) {
        if (p.name == property) {
            p.value = value;
            return;
        }
    }
    floats_.push_back({std::string(property), value});
}

float Material::GetFloat(std::string_view property) const {
    for (const auto& p : floats_)
        if (p.name == property) return p.value;
    return 0.0f;
}

void Material::SetColor(std::string_view property, const Color& value) {
    // The main colour lives in its own field, so it is diverted before the list is searched;
    // GetColor and HasProperty make the same check.
    if (property == kMainColor) {
        color = value;
        return;
    }
    for (auto& p : colors_) {
        if (p.name == property) {
            p.value = value;
            return;
        }
    }
    colors_.push_back({std::string(property), value});
}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    for (const auto& p : colors_)
        if (p.name == property) return p.value;
    return Color::white;
}

// Tells a property that was set from one that merely reads as the default.
bool Material::HasProperty(std::string_view property) const {
    if (property == kMainColor) return true;
    for (const auto& p : floats_)
        if (p.name == property) return true;
    for (const auto& p : colors_)
        if (p.name == property) return true;
    return false;
}

void Material::Visit(Fields& f) {
    f.Field("name", name);
    f.Field("color", color);
    f.Field("floats", floats_);
    f.Field("colors", colors_);
}

}  // namespace zd
