#pragma once
// How a renderer looks: a main colour and named float and colour properties
// ("_Glossiness", "_EmissionColor", ...) that the front end's shaders read.
// Renderers hold their material by value, so changing one renderer's material
// never changes another's.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/math/Color.h"

namespace zd {

class Material {
  public:
    std::string name;            // shown in dumps; empty for an unnamed material
    Color color = Color::white;  // main colour, also reachable as the "_Color" property

    // Unknown properties read 0 (floats) or white (colours).
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    void Visit(Fields& f);

    static constexpr std::string_view kMainColor = "_Color";

  private:
    struct FloatProperty {
        std::string name;
        float value = 0.0f;
        void Visit(Fields& f) {
            f.Field("name", name);
            f.Field("value", value);
        }
    };
    struct ColorProperty {
        std::string name;
        Color value = Color::white;
        void Visit(Fields& f) {
            f.Field("name", name);
            f.Field("value", value);
        }
    };
    std::vector<FloatProperty> floats_;
    std::vector<ColorProperty> colors_;
};

}  // namespace zd
