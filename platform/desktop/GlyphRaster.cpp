/*
 * Draws one character of a font into a new surface, but first encodes it as UTF-8 and asks
 * SDL2_ttf for its size, so an oversized glyph is turned down before its surface is allocated.
 */
#include "platform/desktop/GlyphRaster.h"

#include <SDL2/SDL_ttf.h>

namespace zd {

namespace {

// `code` as UTF-8 (one to four bytes and a terminating zero).
void Utf8(char32_t code, char (&out)[5]) {
    int n = 0;
    if (code < 0x80) {
        out[n++] = static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 takes this branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give
        // 0xA9.
        out[n++] = static_cast<char>(0xC0 | (code >> 6));
        out[n++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out[n++] = static_cast<char>(0xE0 | (code >> 12));
        out[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[n++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out[n++] = static_cast<char>(0xF0 | ((code >> 18) & 0x07));
        out[n++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out[n++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[n++] = static_cast<char>(0x80 | (code & 0x3F));
    }
    out[n] = '\0';
}

}  // namespace

SDL_Surface* RenderGlyphWithin(TTF_Font* font, char32_t code, int maxSide) {
    // Zero would encode as an empty string, and Unicode ends at 0x10FFFF.
    if (font == nullptr || code == 0 || code > 0x10FFFF) return nullptr;
    char text[5];
    Utf8(code, text);
    // The size SDL2_ttf would give the glyph's surface, without drawing it.
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text, &w, &h) != 0) return nullptr;
    // A side of exactly maxSide still passes; a glyph without area gives null.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return nullptr;
    return TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255});
}

}  // namespace zd
