#pragma once
// The weighted draw behind the catalogue's choice of the next template.

#include <span>

namespace Corvane::InfiniteGenerator {

// The entry that a draw `r` in [0, 1] picks among `weights`, each owning a
// share weight / total of the range in order: the first entry whose running
// sum reaches r * total. Entries of weight 0 (or less) are never picked, not
// even by a draw of 0. `total` must be the sum of the positive weights taken
// in order, so that the running sum meets it exactly at the last of them and
// a draw of 1 picks that one. -1 when no weight is positive.
int ChooseWeighted(std::span<const float> weights, float total, float r);

}  // namespace Corvane::InfiniteGenerator
