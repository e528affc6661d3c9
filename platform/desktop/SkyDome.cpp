/*
 * Builds the dome as rings of shared vertices, joined by two triangles per cell, with a fan of
 * triangles closing the last ring to a single top vertex.
 */
#include "platform/desktop/SkyDome.h"

#include <algorithm>
#include <cmath>

namespace zd {

SkyDome BuildSkyDome(int segments, int rings) {
    // Fewer than three segments enclose no area, and zero rings would divide by zero below.
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    SkyDome dome;
    constexpr float kHalfPi = 1.57079632679f;
    // Rings of `segments` directions from the horizon up, then the top.
    for (int r = 0; r < rings; ++r) {
        // Stops short of the top: three rings lie at 0, 30 and 60 degrees.
        const float elevation = kHalfPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float azimuth = 4.0f * kHalfPi * static_cast<float>(s) / static_cast<float>(segments);
            dome.directions.push_back({std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                       std::cos(elevation) * std::sin(azimuth)});
        }
    }
    // The horizon's ring lies on y = 0 exactly, so the dome meets the horizon without a gap.
    for (int s = 0; s < segments; ++s) dome.directions[static_cast<std::size_t>(s)].y = 0.0f;
    dome.directions.push_back({0.0f, 1.0f, 0.0f});
    // The modulo closes each ring: with 8 segments, at(1, 8) is 8, the same vertex as at(1, 0).
    // Indices are 16 bits, so rings * segments must not exceed 65535.
    const auto at = [&](int r, int s) { return static_cast<std::uint16_t>(r * segments + s % segments); };
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s)
            dome.indices.insert(dome.indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s),
                                                     at(r + 1, s + 1), at(r, s + 1)});
    const auto top = static_cast<std::uint16_t>(dome.directions.size() - 1);
    for (int s = 0; s < segments; ++s)
        dome.indices.insert(dome.indices.end(), {at(rings - 1, s), top, at(rings - 1, s + 1)});
    return dome;
}

}  // namespace zd
