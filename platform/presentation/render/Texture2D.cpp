/*
 * Keeps a picture as one row-by-row array of 8-bit pixels and converts to and from float colours
 * on access. SetPixel and SetPixels32 leave the version alone, so a caller ends a batch of writes
 * with Apply; Reinitialize raises the version itself.
 */
#include "platform/presentation/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace zd {

Color32 ToColor32(const Color& c) {
    auto byte = [](float v) {
        // Clamping first keeps the result within a byte, and rounding picks the nearest step: 0.5
        // gives 127.5, stored as 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color FromColor32(Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

std::shared_ptr<Texture2D> Texture2D::FromAsset(const AssetRef& asset) {
    auto t = std::make_shared<Texture2D>(0, 0);
    t->asset = asset;
    t->name = asset.name;
    return t;
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{0, 0, 0, 0});
    ++version_;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        ToColor32(c);
}

Color Texture2D::GetPixel(int x, int y) const {
    // With no pixels, width_ - 1 could be -1, which leaves clamp without a valid range and nothing
    // to index.
    if (pixels_.empty()) return Color::clear;
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return FromColor32(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)]);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // A short span changes only the first pixels, and the surplus of a long one is dropped.
    const std::size_t n = std::min(pixels.size(), pixels_.size());
    std::copy_n(pixels.begin(), n, pixels_.begin());
}

}  // namespace zd
