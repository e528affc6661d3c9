#pragma once

#include <cstdint>
#include <vector>

namespace zd {

// A picture as the network sends it: 8-bit RGBA, rows from the top.
struct SocialPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // The pixel at (x, y), x from the left, y from the top.
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4u;
    }
};

}  // namespace zd
