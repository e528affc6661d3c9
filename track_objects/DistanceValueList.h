#pragma once
// A value keyed by distance travelled, as an ordered list of stretches that
// may repeat from one of them on after the last.
//
// Lookups resume at a cached segment index and only move forwards, so a
// lookup at a growing distance costs a comparison or two. A caller whose
// distance starts again from 0 calls ResetValues; until then a lookup at a
// smaller distance than the previous one reads the segment found before
// (usually 0). A looping list searches from its first segment every time.
//
// A looping list runs once from 0 to the end E of its last segment, then
// repeats the stretch from the start S of segment loopBackToIndex to E with
// period E - S: distance E reads like S, E + (E - S) like S again.

#include <vector>

#include "platform/core/Fields.h"
#include "track_objects/DistanceValue.h"

namespace Corvane::InfiniteGenerator {

struct DistanceValueList {
    std::vector<DistanceValue> values;  // the stretches, ordered by distance with ascending endDistance
    bool loop = false;                  // after the last stretch, repeat from loopBackToIndex on
    int loopBackToIndex = 0;            // first stretch of the repeating part, 0..values.size()-1

    DistanceValueList() = default;
    DistanceValueList(bool l, int index) : loop(l), loopBackToIndex(index) {}
    explicit DistanceValueList(const DistanceValue& v) : values{v} {}

    // Builds the end-distance arrays and the looped copies and clears the
    // cache; run once before any lookup. Running it again rebuilds them from
    // `values`; a lookup on a list whose arrays do not match `values` runs it.
    void Init();
    void ResetValues() { lastEndDistanceIndex = 0; }
    int Count() const { return static_cast<int>(values.size()); }
    // 0 for an empty list.
    float GetValue(float distance);
    // Segment index for `distance`: the first segment from the cached one on
    // whose end is not below `distance`, or the last segment (cache kept)
    // when every end is below it; -1 for an empty array.
    int GetIndexFromDistance(float distance, bool useLoopedEndDistances);
    // Smallest and largest value the list can produce; an empty list leaves
    // min at +FLT_MAX and max at -FLT_MAX.
    void GetMinMaxValue(float& min, float& max) const;

    // True when Init found a repeating part it can loop over.
    bool Loops() const { return looping_; }

    void Visit(zd::Fields& f);

  private:
    std::vector<DistanceValue> loopedValues;  // values[loopBackToIndex..] shifted to start at 0
    int lastEndDistanceIndex = 0;             // where the next search starts
    std::vector<int> endDistances;            // endDistance of every segment of values
    std::vector<int> loopedEndDistances;      // endDistance of every segment of loopedValues
    bool looping_ = false;                    // loop set, loopBackToIndex valid and the period > 0
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::DistanceValueList;
}  // namespace Corvane::InfiniteObjects
