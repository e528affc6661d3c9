#pragma once
// One stretch of a value keyed by distance travelled: a constant from a start
// distance on, or a linear ramp between a start and an end distance.

#include "platform/core/Fields.h"

namespace Corvane::InfiniteGenerator {

struct DistanceValue {
    int startDistance = 0;        // world units; first distance at which the stretch applies
    float startValue = 0.0f;      // value at startDistance
    int endDistance = 0;          // world units; last distance of a ramp, and the list's search key
    float endValue = 0.0f;        // value at endDistance; read only with useEndDistance
    bool useEndDistance = false;  // false: constant startValue without end; true: ramp ending at endDistance

    DistanceValue() = default;
    DistanceValue(int sd, float sv, int ed, float ev, bool ued)
        : startDistance(sd), startValue(sv), endDistance(ed), endValue(ev), useEndDistance(ued) {}

    // 0 outside the stretch; the constant, or the ramp's value, inside it.
    float GetValue(float distance) const;
    bool WithinDistance(float distance) const;

    void Visit(zd::Fields& f);
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::DistanceValue;
}  // namespace Corvane::InfiniteObjects
