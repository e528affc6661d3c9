/*
 * Evaluates one stretch, either as a constant or by linear interpolation, with both ends
 * inclusive.
 */
#include "track_objects/DistanceValue.h"

namespace Corvane::InfiniteGenerator {

float DistanceValue::GetValue(float distance) const {
    if (distance < static_cast<float>(startDistance)) return 0.0f;
    if (useEndDistance && distance > static_cast<float>(endDistance)) return 0.0f;
    // Equal start and end distances would make the ramp divide by zero, so that single point reads
    // as startValue.
    if (!useEndDistance || startDistance == endDistance) return startValue;
    // A ramp from 0.2 at 100 to 0.6 at 200 gives t = 0.5 at distance 150, hence 0.4.
    float t =
        (distance - static_cast<float>(startDistance)) / static_cast<float>(endDistance - startDistance);
    if (t > 1.0f) t = 1.0f;
    return startValue + t * (endValue - startValue);
}

bool DistanceValue::WithinDistance(float distance) const {
    return distance >= static_cast<float>(startDistance) &&
           (!useEndDistance || distance <= static_cast<float>(endDistance));
}

void DistanceValue::Visit(zd::Fields& f) {
    f.Field("startDistance", startDistance);
    f.Field("startValue", startValue);
    f.Field("endDistance", endDistance);
    f.Field("endValue", endValue);
    f.Field("useEndDistance", useEndDistance);
}

}  // namespace Corvane::InfiniteGenerator
