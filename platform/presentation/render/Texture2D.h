#pragma once
// A picture made in code (generated images, downloaded profile pictures) or
// named after a file that the front end loads. Pixels are RGBA8, row 0 at
// the bottom. Shared by whoever draws it (sprites, the GUI), so it is held
// by shared_ptr.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/math/Color.h"

namespace zd {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D {
  public:
    Texture2D(int width, int height);
    // A texture whose pixels live in a file under the assets folder; its
    // size is unknown (0) until a front end loads it.
    static std::shared_ptr<Texture2D> FromAsset(const AssetRef& asset);

    std::string name;  // for dumps and look-ups
    AssetRef asset;    // the file behind it, empty for textures made in code

    int width() const { return width_; }
    int height() const { return height_; }

    // Out-of-range coordinates are clamped (reads) or ignored (writes).
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void SetPixels32(std::span<const Color32> pixels);  // row by row, width x height of them
    std::span<const Color32> GetPixels32() const { return pixels_; }
    // Changes the size; the pixels become transparent black.
    void Reinitialize(int width, int height);
    // Marks the pixels as changed so that a front end uploads them again.
    void Apply() { ++version_; }
    std::uint32_t version() const { return version_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    std::uint32_t version_ = 0;
};

Color32 ToColor32(const Color& c);
Color FromColor32(Color32 c);

}  // namespace zd
