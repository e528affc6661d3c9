/*
 * Lays out text in two passes that share a list of TextLine byte ranges. BreakLines measures the
 * text and fills the list; EmitText then places the lines as a block in a box and sends a quad for
 * each glyph present. Both passes must be given the same text, font and scale, since the ranges
 * index into that text and the stored widths decide the alignment.
 */
#include "platform/desktop/TextLayout.h"

#include <algorithm>

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/QuadBatch.h"

namespace zd {

// Lines are half-open byte ranges; the '\n' or the space a line breaks at belongs to neither line.
// Empty text still gives one empty line, and text ending in '\n' gives an empty last one.
void BreakLines(FontAtlas& font, std::string_view text, float scale, float wrapWidth,
                std::vector<TextLine>& lines) {
    lines.clear();
    std::size_t lineStart = 0;
    float width = 0.0f;
    std::size_t breakAt = std::string::npos;  // byte index of the last space in the line
    float widthAtBreak = 0.0f;
    char32_t previous = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        const char32_t c = NextCodePoint(text, i);
        if (c == '\n') {
            lines.push_back({lineStart, at, width});
            lineStart = i;
            width = 0.0f;
            breakAt = std::string::npos;
            previous = 0;
            continue;
        }
        const float advance = (font.Get(c).advance + font.Kerning(previous, c)) * scale;
        // A space may hang over the edge, so it never starts a wrap itself. Requiring at >
        // lineStart leaves at least one character on each wrapped line, even when wrapWidth is
        // narrower than a glyph.
        if (wrapWidth > 0.0f && width + advance > wrapWidth && c != ' ' && at > lineStart) {
            // With 10 units per character, no kerning and wrapWidth 50, "aaa bbb" overflows at
            // byte 5: the line {0, 3, 30} is pushed, the "b" at byte 4 is carried over as 10, and
            // the new line starts at byte 4.
            if (breakAt != std::string::npos && breakAt > lineStart) {
                lines.push_back({lineStart, breakAt, widthAtBreak});
                // Carry the start of the word over to the new line.
                const std::size_t next = breakAt + 1;
                float carried = 0.0f;
                char32_t p = 0;
                for (std::size_t k = next; k < at;) {
                    const char32_t ck = NextCodePoint(text, k);
                    carried += (font.Get(ck).advance + font.Kerning(p, ck)) * scale;
                    p = ck;
                }
                lineStart = next;
                width = carried;
                previous = p;
            } else {
                lines.push_back({lineStart, at, width});
                lineStart = at;
                width = 0.0f;
                previous = 0;
            }
            breakAt = std::string::npos;
            // The advance is worked out again because previous may have changed: a character that
            // now opens a line must not be kerned against the line before.
            width += (font.Get(c).advance + font.Kerning(previous, c)) * scale;
            previous = c;
            continue;
        }
        if (c == ' ') {
            breakAt = at;
            // Taken before the space's own advance is added, so the space broken at does not widen
            // the line and shift its alignment.
            widthAtBreak = width;
        }
        width += advance;
        previous = c;
    }
    lines.push_back({lineStart, text.size(), width});
}

// Relies on the enum running row by row from the top left, three to a row: value 5 gives 5 % 3 =
// 2, so x = 1, and 5 / 3 = 1, so y = 0.5.
glm::vec2 AnchorFractions(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

glm::vec2 TextBlockSize(FontAtlas& font, const std::vector<TextLine>& lines, float scale, float lineSpacing) {
    float w = 0.0f;
    for (const TextLine& l : lines) w = std::max(w, l.width);
    return {w, font.lineHeight() * lineSpacing * scale * static_cast<float>(lines.size())};
}

void EmitText(QuadBatch& batch, FontAtlas& font, std::string_view text, const std::vector<TextLine>& lines,
              const TextPlacement& p) {
    if (lines.empty()) return;
    batch.SetCoverageTexture(font.texture());
    const glm::vec2 block = TextBlockSize(font, lines, p.scale, p.lineSpacing);
    const glm::vec2 f = AnchorFractions(p.anchor);
    // The block's anchor point sits at the box's anchor point.
    const float boxX = p.box.x + f.x * p.box.width;
    const float boxY = p.box.y + f.y * p.box.height;
    // In a box 200 wide, a block 80 wide with fraction 0.5 starts at 100 - 40 = 60 from the box's
    // left. Vertically y grows upwards, so the top lies (1 - f.y) of the block's height above the
    // anchor point.
    const float blockLeft = boxX - f.x * block.x;
    const float blockTop = boxY + (1.0f - f.y) * block.y;
    const float lineStep = font.lineHeight() * p.lineSpacing * p.scale;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const TextLine& line = lines[n];
        float pen = blockLeft + (block.x - line.width) * p.lineAlign;
        const float top = blockTop - static_cast<float>(n) * lineStep;
        // Kerning starts afresh on each line, as it does in BreakLines, so the pen travels the
        // width measured there.
        char32_t previous = 0;
        for (std::size_t i = line.begin; i < line.end;) {
            const char32_t c = NextCodePoint(text, i);
            pen += font.Kerning(previous, c) * p.scale;
            previous = c;
            const Glyph& g = font.Get(c);
            if (g.present) {
                const float x0 = pen + g.left * p.scale, x1 = x0 + g.size.x * p.scale;
                const float y1 = top, y0 = top - g.size.y * p.scale;
                const glm::vec3 corners[4] = {glm::vec3(p.transform * glm::vec4(x0, y0, 0, 1)),
                                              glm::vec3(p.transform * glm::vec4(x1, y0, 0, 1)),
                                              glm::vec3(p.transform * glm::vec4(x1, y1, 0, 1)),
                                              glm::vec3(p.transform * glm::vec4(x0, y1, 0, 1))};
                const glm::vec2 uv[4] = {
                    {g.uv0.x, g.uv0.y}, {g.uv1.x, g.uv0.y}, {g.uv1.x, g.uv1.y}, {g.uv0.x, g.uv1.y}};
                batch.Quad(corners, uv, p.color);
            }
            // The pen moves on for a glyph that is not present too, which keeps its gap in the
            // line.
            pen += g.advance * p.scale;
        }
    }
}

}  // namespace zd
