// libFuzzer target for the font files the front end draws text with
// (TrueType and OpenType through SDL_ttf and FreeType): open a font from the
// bytes, measure and draw a line with it. Beyond the sanitizers there is
// nothing to check: a font may be refused, and any drawing of it is fine.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = TTF_Init() == 0;
    if (!ready || size == 0) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    TTF_Font* font = TTF_OpenFontRW(rw, 1, 18);
    if (font == nullptr) return 0;
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, "Score: 1230 \xc3\xa9", &w, &h);
    // A font may give a line any size; one past 4096 x 4096 pixels is not drawn
    // (SDL_ttf would allocate it whole).
    if (w > 0 && h > 0 && static_cast<long long>(w) * h <= 4096LL * 4096) {
        if (SDL_Surface* line =
                TTF_RenderUTF8_Blended(font, "Score: 1230 \xc3\xa9", SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(line);
    }
    TTF_CloseFont(font);
    return 0;
}
