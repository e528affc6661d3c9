#pragma once
// Text drawn in the world at the node's transform, facing along -z so that a
// camera looking down +z reads it.

#include <string>

#include "platform/core/Component.h"
#include "platform/presentation/TextAnchor.h"

namespace zd {

enum class TextAlignment { Left, Center, Right };

inline constexpr EnumName kTextAlignmentNames[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};

class TextMesh final : public Component {
    ZD_COMPONENT(TextMesh)
  public:
    std::string text;                               // what is shown; '\n' breaks lines
    AssetRef font;                                  // font file; empty uses the front end's default
    int fontSize = 0;                               // points; 0 uses the font's own size
    float characterSize = 1.0f;                     // world units per em at unit scale, default 1
    float lineSpacing = 1.0f;                       // multiple of the font's line height, default 1
    TextAnchor anchor = TextAnchor::UpperLeft;      // which point of the text sits at the node
    TextAlignment alignment = TextAlignment::Left;  // how lines line up with each other
    Color color = Color::white;                     // text colour

    void Visit(Fields& f) override;
};

}  // namespace zd
