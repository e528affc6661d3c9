#pragma once
// The six planes of a camera's view volume, taken from its view-projection
// (clip z from -w to w), for dropping meshes that cannot reach the screen
// before any of their vertices are handed to the driver.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zd {

class ViewFrustum {
  public:
    explicit ViewFrustum(const glm::mat4& viewProjection);
    // True when a sphere lies wholly outside one of the planes (so no part
    // of it can be seen); spheres across a plane are kept.
    bool Outside(glm::vec3 centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_{};  // xyz the unit normal pointing in, w the offset
};

}  // namespace zd
