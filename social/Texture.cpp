/*
 * Copies a network picture into a new shared texture, row by row in reverse order.
 */
#include "social/Texture.h"

#include <string>
#include <vector>

#include "platform/social/SocialPicture.h"

namespace Facebook {

Texture TextureFromPicture(const zd::SocialPicture& picture, std::string_view id) {
    // A negative size becomes 0, so the unsigned product below cannot wrap to a huge count.
    const int w = picture.width > 0 ? picture.width : 0;
    const int h = picture.height > 0 ? picture.height : 0;
    auto texture = std::make_shared<zd::Texture2D>(w, h);
    texture->name = "picture " + std::string(id);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Four bytes per pixel: 2 x 3 needs 24. At any other length the texture is still returned,
    // unfilled.
    if (picture.rgba.size() == count * 4u) {
        std::vector<zd::Color32> pixels(count);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // With h = 3, y = 0 reads picture row 2.
                const std::uint8_t* p = picture.At(x, h - 1 - y);
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                       static_cast<std::size_t>(x)] = {p[0], p[1], p[2], p[3]};
            }
        texture->SetPixels32(pixels);
    }
    texture->Apply();
    return texture;
}

}  // namespace Facebook
