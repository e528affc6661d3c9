#pragma once
// The stb image reader and writer behind small functions, so their headers
// (and their implementation) stay in one source file.

#include <filesystem>
#include <span>
#include <vector>

#include "platform/presentation/render/Texture2D.h"

namespace zd {

// Reads a PNG, JPEG, TGA or BMP as RGBA rows from the bottom up; false for a
// file that is not one, or larger than 8192 pixels a side.
bool LoadImageRgba(const std::filesystem::path& file, int& width, int& height, std::vector<Color32>& pixels);
// The same from the file's bytes.
bool DecodeImageRgba(std::span<const unsigned char> bytes, int& width, int& height,
                     std::vector<Color32>& pixels);
// Writes RGBA rows given from the bottom up (as GL reads them) as a PNG.
bool WritePngBottomUp(const std::filesystem::path& file, int width, int height,
                      const std::vector<Color32>& pixels);

}  // namespace zd
