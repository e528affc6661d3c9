#pragma once
// The sky's shape: a dome of unit directions over the horizon, from the
// horizon's ring (y = 0) up to the top. Its flat faces together cover every
// direction at or above the horizon and none below it, so drawn around the
// eye it colours just the part of the screen above the horizon, where the
// sky is graded; below it the sky is the horizon's colour, which a clear
// gives for much less.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace zd {

struct SkyDome {
    std::vector<glm::vec3> directions;   // unit length
    std::vector<std::uint16_t> indices;  // three per triangle
};

// `segments` around (at least 3) and `rings` of faces from the horizon to the top (at least 1).
SkyDome BuildSkyDome(int segments, int rings);

}  // namespace zd
