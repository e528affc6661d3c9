#pragma once
// One glyph of a font drawn by SDL2_ttf, within a size. A damaged or hostile
// font file may give a glyph any size at any pixel size, and SDL2_ttf
// allocates the whole surface before it draws; so the glyph is measured
// first and only drawn when it fits.

#include <SDL2/SDL.h>

struct _TTF_Font;

namespace zd {

// The glyph for `code` as a 32-bit surface (the glyph in its alpha), owned by
// the caller; null when the font cannot draw it or would draw it wider or
// taller than `maxSide` pixels.
SDL_Surface* RenderGlyphWithin(_TTF_Font* font, char32_t code, int maxSide);

}  // namespace zd
