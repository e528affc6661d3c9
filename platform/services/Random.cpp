#include "platform/services/Random.h"

#include <unistd.h>

#include <chrono>

// A fused multiply-add rounds differently from a multiply then an add; keep every
// compiler to the latter so results match across machines. (GCC in ISO mode
// already does not contract.)
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace zd {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// The stream of the reference pcg32 demo (initseq 54); any odd increment would do.
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1ULL;

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

Random::Random() {
    Seed(ProcessSeed());
}

std::uint32_t Random::ProcessSeed() {
    static const std::uint32_t seed = [] {
        const auto wall =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        const auto mono =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const std::uint64_t mixed =
            SplitMix64(wall ^ SplitMix64(mono ^ static_cast<std::uint64_t>(getpid())));
        return static_cast<std::uint32_t>(mixed >> 32);
    }();
    return seed;
}

void Random::Seed(std::uint32_t seed) {
    // pcg32_srandom_r(seed, 54).
    seed_ = seed;
    state_ = 0;
    NextUint32();
    state_ += seed;
    NextUint32();
}

std::uint32_t Random::NextUint32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // 24 bits are all a float in [0, 1] can hold evenly; dividing by 2^24 - 1 lets
    // both ends come up.
    return static_cast<float>(NextUint32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = Value();
    if (t == 1.0f) return max;
    // In double the span cannot overflow and t = 0 / t = 1 land exactly on min / max;
    // rounding back to float keeps the result between them.
    const double lo = static_cast<double>(min);
    const double span = static_cast<double>(max) - lo;
    return static_cast<float>(lo + span * static_cast<double>(t));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased, and a division only when close to a bias.
    std::uint64_t product = static_cast<std::uint64_t>(NextUint32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUint32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const float lengthSquared = x * x + y * y + z * z;
        if (lengthSquared <= 1.0f) return {x, y, z};
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float lengthSquared = x * x + y * y;
        if (lengthSquared <= 1.0f) return {x, y};
    }
}

}  // namespace zd
