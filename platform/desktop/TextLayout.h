#pragma once
// Lines of text broken to a width and placed in a box by an anchor, emitted
// as glyph quads. Shared by UI texts, 3D texts and the immediate-mode GUI.

#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/math/Rect.h"
#include "platform/presentation/TextAnchor.h"

namespace zd {

class FontAtlas;
class QuadBatch;

struct TextLine {
    std::size_t begin = 0;  // byte range in the text
    std::size_t end = 0;
    float width = 0.0f;  // in output units (pixels x scale)
};

// Breaks at '\n' and, when wrapWidth > 0, at spaces (or inside a word too
// long for a line) so that each line fits. `scale` maps font pixels to output units.
void BreakLines(FontAtlas& font, std::string_view text, float scale, float wrapWidth,
                std::vector<TextLine>& lines);

// Fractions of the anchor: x 0 left .. 1 right, y 0 bottom .. 1 top.
glm::vec2 AnchorFractions(TextAnchor anchor);

struct TextPlacement {
    Rect box;  // in the local space; the block's anchor point meets the box's
    TextAnchor anchor = TextAnchor::UpperLeft;
    float lineAlign = 0.0f;    // lines within the block: 0 left, 0.5 centre, 1 right
    float scale = 1.0f;        // output units per font pixel
    float lineSpacing = 1.0f;  // multiple of the font's line height
    glm::vec4 color{1.0f};
    glm::mat4 transform{1.0f};  // local space (y up) to the batch's space
};

// The block's size for these lines, in output units.
glm::vec2 TextBlockSize(FontAtlas& font, const std::vector<TextLine>& lines, float scale, float lineSpacing);

void EmitText(QuadBatch& batch, FontAtlas& font, std::string_view text, const std::vector<TextLine>& lines,
              const TextPlacement& placement);

}  // namespace zd
