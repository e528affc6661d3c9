// libFuzzer target for the image decoder the front end reads textures with
// (PNG, JPEG, TGA, BMP). Checks, beyond the sanitizers: an accepted image is
// 1 to 8192 pixels a side and comes with exactly its pixels.

#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "platform/desktop/StbImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = 0;
    int height = 0;
    std::vector<zd::Color32> pixels;
    if (!zd::DecodeImageRgba(std::span<const unsigned char>(data, size), width, height, pixels)) return 0;
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        zd::fuzz::Fail("ImageDecoderFuzz", "an image of an impossible size was accepted");
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        zd::fuzz::Fail("ImageDecoderFuzz", "an image came with the wrong number of pixels");
    return 0;
}
