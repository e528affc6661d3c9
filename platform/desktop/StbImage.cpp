#include "platform/desktop/StbImage.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zd {

bool LoadImageRgba(const std::filesystem::path& file, int& width, int& height, std::vector<Color32>& pixels) {
    int channels = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::memcpy(pixels.data(), data, pixels.size() * sizeof(Color32));
    stbi_image_free(data);
    return true;
}

bool WritePngBottomUp(const std::filesystem::path& file, int width, int height,
                      const std::vector<Color32>& pixels) {
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace zd
