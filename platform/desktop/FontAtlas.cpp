/*
 * Decodes UTF-8 and keeps the glyph texture of one font at one size. Get looks a character up and
 * has Render rasterize it the first time; Render packs the glyph's alpha into shelves, filled from
 * the left and stacked upwards from the texture's bottom. Space is not reclaimed, so once a glyph
 * does not fit, later new ones keep their advance but draw nothing. Creating, filling and
 * destroying an atlas need a current GL context.
 */
#include "platform/desktop/FontAtlas.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>
#include "platform/desktop/Gl.h"
#include "platform/desktop/GlyphRaster.h"

namespace zd {

// Needs i < text.size(). The first byte tells how many continuation bytes follow, and each adds
// six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t code = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        code = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        code = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        code = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const std::size_t at = i + static_cast<std::size_t>(k);
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            // Resume at the offending byte, which may itself start a character. For a sequence cut
            // off by the end this is text.size(), so a caller's loop still ends.
            i = at;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(at) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

FontAtlas::FontAtlas(const std::string& file, int pixelSize) : pixelSize_(std::max(1, pixelSize)) {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    font_ = TTF_OpenFont(file.c_str(), pixelSize_);
    if (!font_) return;
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    ascent_ = static_cast<float>(TTF_FontAscent(font_));
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_));
    kerning_ = TTF_GetFontKerning(font_) != 0;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Zeroed so that the gaps between cells read as transparent when linear filtering touches
    // them.
    std::vector<unsigned char> zero(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (font_) TTF_CloseFont(font_);
}

const Glyph& FontAtlas::Get(char32_t code) {
    if (code < 128) {
        if (!asciiDone_[code]) {
            // Marked whatever Render returns, so a glyph the font lacks is not tried again on each
            // lookup.
            asciiDone_[code] = true;
            Render(code, ascii_[code]);
        }
        return ascii_[code];
    }
    auto it = others_.find(code);
    if (it != others_.end()) return it->second;
    // References into an unordered_map survive rehashing, so a glyph handed out earlier stays
    // valid as others are added.
    Glyph& g = others_[code];
    Render(code, g);
    return g;
}

float FontAtlas::Kerning(char32_t previous, char32_t code) {
    if (!kerning_ || !font_ || previous == 0) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, code));
}

bool FontAtlas::Render(char32_t code, Glyph& g) {
    g = Glyph{};
    if (!font_) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, code, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // A character the font lacks takes the replacement character's glyph; if that is lacking
        // too, the recursion ends here with a blank.
        if (code != 0xFFFD) return Render(0xFFFD, g);
        return false;
    }
    g.advance = static_cast<float>(advance);
    // The advance is already set, so spaces and glyphs that no longer fit still move the pen.
    if (code == ' ' || code == '\t' || maxx <= minx || full_) return true;
    // A glyph larger than the atlas is drawn as a blank (and leaves room for the others).
    SDL_Surface* s = RenderGlyphWithin(font_, code, kAtlasSize - 2);
    if (!s) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return true;
    const int w = argb->w, h = argb->h;
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize || w + 2 > kAtlasSize) {
        full_ = true;  // later glyphs of this size are drawn as blanks
        SDL_FreeSurface(argb);
        return true;
    }
    // The atlas keeps GL's bottom-up rows: flip the surface while taking its alpha.
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(argb);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and can include padding, so rows are stepped by pitch / 4 pixels,
        // not by w.
        const auto* row =
            static_cast<const Uint32*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * (argb->pitch / 4);
        for (int x = 0; x < w; ++x)
            scratch_[static_cast<std::size_t>((h - 1 - y) * w + x)] =
                static_cast<unsigned char>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    g.present = true;
    g.left = static_cast<float>(std::min(0, minx));
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uv0 = {static_cast<float>(penX_) * inv, static_cast<float>(penY_) * inv};
    g.uv1 = {static_cast<float>(penX_ + w) * inv, static_cast<float>(penY_ + h) * inv};
    // The empty texel between cells keeps filtering from mixing neighbours: a glyph 10 wide at 1
    // covers texels 1 to 10, and the next starts at 12.
    penX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace zd
