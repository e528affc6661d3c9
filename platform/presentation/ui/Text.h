#pragma once
// A UI text in its RectTransform.

#include <string>

#include "platform/presentation/TextAnchor.h"
#include "platform/presentation/ui/Graphic.h"

namespace zd {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline constexpr EnumName kFontStyleNames[] = {
    {"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}};

class Text final : public Graphic {
    ZD_COMPONENT(Text)
  public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }  // dark grey, readable on the default white panels

    std::string text;                              // what is shown; '\n' breaks lines
    AssetRef font;                                 // font file; empty uses the front end's default
    int fontSize = 14;                             // pixels at scale 1, > 0, default 14
    FontStyle fontStyle = FontStyle::Normal;       // weight and slant
    TextAnchor alignment = TextAnchor::UpperLeft;  // where the text sits in the rect
    float lineSpacing = 1.0f;                      // multiple of the font's line height, default 1

    void Visit(Fields& f) override;
};

}  // namespace zd
