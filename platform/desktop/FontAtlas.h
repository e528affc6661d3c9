#pragma once
// One font at one pixel size, its glyphs rendered by SDL2_ttf on first use
// into a single-channel GL texture (read as white with the glyph as alpha).
// Drawing text then only looks glyphs up, so a score that changes every
// frame costs no rendering and no allocation once its digits are in.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

struct _TTF_Font;

namespace zd {

struct Glyph {
    bool present = false;            // false: the font has nothing to draw (space, missing)
    float advance = 0.0f;            // pen movement in pixels
    float left = 0.0f;               // from the pen to the cell's left edge
    glm::vec2 size{0.0f};            // cell size in pixels (the font's full height)
    glm::vec2 uv0{0.0f}, uv1{0.0f};  // cell in the atlas, uv0 bottom-left
};

class FontAtlas {
  public:
    static constexpr int kAtlasSize = 1024;

    // Opens `file` at `pixelSize`; ok() is false when it cannot.
    FontAtlas(const std::string& file, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool ok() const { return font_ != nullptr; }
    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    unsigned texture() const { return texture_; }

    const Glyph& Get(char32_t code);
    float Kerning(char32_t previous, char32_t code);

  private:
    bool Render(char32_t code, Glyph& g);

    _TTF_Font* font_ = nullptr;
    int pixelSize_ = 0;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    bool kerning_ = false;
    unsigned texture_ = 0;
    int penX_ = 1, penY_ = 1, shelfHeight_ = 0;  // shelf packing in the atlas
    bool full_ = false;
    Glyph ascii_[128];
    bool asciiDone_[128] = {};
    std::unordered_map<char32_t, Glyph> others_;
    std::vector<unsigned char> scratch_;
};

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace zd
