// libFuzzer target for the font files the front end draws text with
// (TrueType and OpenType through SDL_ttf and FreeType): open a font from the
// bytes, measure a line with it and draw its glyphs as the font atlas does
// (platform/desktop/GlyphRaster.h, which leaves out glyphs too large to
// keep). Beyond the sanitizers there is nothing to check: a font may be
// refused, and any drawing of it is fine.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlyphRaster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = TTF_Init() == 0;
    if (!ready || size == 0) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    TTF_Font* font = TTF_OpenFontRW(rw, 1, 18);
    if (font == nullptr) return 0;
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, "Score: 1230 \xc3\xa9", &w, &h);
    for (const char32_t code : U"Sco: 1230\u00e9\ufffd") {
        if (code == 0) break;
        if (SDL_Surface* glyph = zd::RenderGlyphWithin(font, code, zd::FontAtlas::kAtlasSize - 2))
            SDL_FreeSurface(glyph);
    }
    TTF_CloseFont(font);
    return 0;
}
