#include "platform/desktop/StbImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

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
// Only the formats textures come in: the others' readers are never needed,
// and PNM's number reader overflows on long numbers.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
// A header may claim any size; nothing the game draws is larger than this.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zd {

namespace {

// The distribution's stb_image builds a JPEG Huffman table without checking
// that its code counts add up to at most 256, and writes past the table when
// they do not. Such a file is refused here before it reaches stb: every
// Huffman table (DHT segment) of the file is checked, between and after scans.
bool JpegHuffmanTablesFit(std::span<const unsigned char> b) {
    // The start of image, after any fill bytes (stb skips them too).
    std::size_t at = 0;
    while (at < b.size() && b[at] == 0xFF) ++at;
    if (at == 0 || at >= b.size() || b[at] != 0xD8) return true;  // not a JPEG: stb decides
    ++at;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) {
            ++at;  // entropy-coded data of a scan, up to the next marker
            continue;
        }
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += marker == 0xFF ? 1 : 2;  // fill byte, stuffed zero, restart marker, TEM
            continue;
        }
        if (marker == 0xD9) return true;  // end of image
        if (at + 3 >= b.size()) return true;
        const std::size_t length = static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
        const std::size_t end = std::min(b.size(), at + 2 + length);
        if (marker == 0xC4) {
            // stb reads a table's counts even past the segment's and the file's end
            // (as zeros past the file's).
            for (std::size_t t = at + 4; t < end;) {
                std::size_t codes = 0;
                for (std::size_t i = t + 1; i <= t + 16 && i < b.size(); ++i) codes += b[i];
                if (codes > 256) return false;
                t += 17 + codes;
            }
        }
        at = end;
    }
    return true;
}

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const unsigned char> b) {
    return b.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, b.begin());
}

// Whether the image a file claims is small enough for the file. stb_image
// decodes the other formats to the size their header gives even when the
// file ends early (it reads zeros past the end): 20 bytes of TGA could cost
// 256 MB and seconds. None of those formats holds more than 1,024 pixels a
// byte. A PNG's pixels come only from its data chunks (PngChunksWithinFile).
bool ClaimedSizeFitsFile(std::span<const unsigned char> b) {
    if (IsPng(b)) return true;
    int w = 0;
    int h = 0;
    int channels = 0;
    if (!stbi_info_from_memory(b.data(), static_cast<int>(b.size()), &w, &h, &channels)) return true;
    return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) <= 1024u * b.size();
}

// Whether every chunk of a PNG lies within the file (other files: true).
// stb_image makes room for a data chunk's claimed length before it reads the
// chunk, so a few bytes that claim 2 GB would cost 2 GB.
bool PngChunksWithinFile(std::span<const unsigned char> b) {
    if (!IsPng(b)) return true;
    // stb reads a chunk once its length and type are there, even with the rest cut off.
    for (std::size_t at = 8; at + 8 <= b.size();) {
        const std::size_t length = static_cast<std::size_t>(b[at]) << 24 |
                                   static_cast<std::size_t>(b[at + 1]) << 16 |
                                   static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
        if (length + 12 > b.size() - at) return false;
        if (std::equal(b.begin() + at + 4, b.begin() + at + 8, "IEND")) return true;  // stb reads no further
        at += 12 + length;
    }
    return true;
}

// The file without its empty IDAT chunks, when it is a PNG that has any: they
// carry no data, and stb_image copies them into a buffer it has not made yet
// (a null pointer). Other files come back empty: use them as they are.
std::vector<unsigned char> WithoutEmptyPngData(std::span<const unsigned char> b) {
    if (!IsPng(b)) return {};
    std::vector<unsigned char> out;
    std::size_t copied = 0;
    // A chunk is taken from its length and type on: the file may end before its check bytes.
    for (std::size_t at = 8; at + 8 <= b.size();) {
        const std::size_t length = static_cast<std::size_t>(b[at]) << 24 |
                                   static_cast<std::size_t>(b[at + 1]) << 16 |
                                   static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
        if (length == 0 && std::equal(b.begin() + at + 4, b.begin() + at + 8, "IDAT")) {
            out.insert(out.end(), b.begin() + copied, b.begin() + at);
            copied = std::min(b.size(), at + 12);
        }
        if (at + 12 > b.size() || length > b.size() - at - 12) break;
        at += 12 + length;
    }
    if (copied == 0) return {};
    out.insert(out.end(), b.begin() + copied, b.end());
    return out;
}

}  // namespace

bool LoadImageRgba(const std::filesystem::path& file, int& width, int& height, std::vector<Color32>& pixels) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    return DecodeImageRgba(bytes, width, height, pixels);
}

bool DecodeImageRgba(std::span<const unsigned char> bytes, int& width, int& height,
                     std::vector<Color32>& pixels) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    if (!JpegHuffmanTablesFit(bytes) || !PngChunksWithinFile(bytes) || !ClaimedSizeFitsFile(bytes))
        return false;
    const std::vector<unsigned char> trimmed = WithoutEmptyPngData(bytes);
    if (!trimmed.empty()) bytes = trimmed;
    int channels = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) return false;
    if (width <= 0 || height <= 0) {  // a header may claim no pixels at all
        stbi_image_free(data);
        return false;
    }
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
