#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zd {

// The game's random source: PCG32 (O'Neill's pcg32, XSH-RR, one fixed stream)
// with our own mapping to ranges, so a seed gives the same numbers on every
// platform and standard library (std::uniform_*_distribution do not).
class Random {
  public:
    // Seeded with ProcessSeed(): different runs differ, and the seed can be logged
    // to replay one.
    Random();
    explicit Random(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t CurrentSeed() const { return seed_; }

    // [min, max], both ends included; either order.
    float Range(float min, float max);
    // [min, max): max excluded; gives min when max <= min. Unbiased over the whole int range.
    int Range(int min, int max);
    // [0, 1], both ends included.
    float Value();
    // A point inside or on the unit sphere / circle, uniform over its volume / area.
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();

    // The raw 32-bit output.
    std::uint32_t NextUint32();

    // A seed taken from the clock once per process.
    static std::uint32_t ProcessSeed();

  private:
    std::uint64_t state_ = 0;
    std::uint32_t seed_ = 0;
};

}  // namespace zd
