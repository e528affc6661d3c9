#include "generation/WeightedChoice.h"

namespace Corvane::InfiniteGenerator {

int ChooseWeighted(std::span<const float> weights, float total, float r) {
    float running = 0.0f;
    int last = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        if (!(w > 0.0f)) continue;
        running += w;
        last = static_cast<int>(i);
        if (r <= running / total) return last;
    }
    return last;  // only when the division is not a number: a total that overflowed
}

}  // namespace Corvane::InfiniteGenerator
