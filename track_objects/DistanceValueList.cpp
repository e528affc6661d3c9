#include "track_objects/DistanceValueList.h"

#include <cmath>
#include <limits>

namespace Corvane::InfiniteGenerator {

void DistanceValueList::Init() {
    endDistances.clear();
    loopedValues.clear();
    loopedEndDistances.clear();
    for (const DistanceValue& v : values) endDistances.push_back(v.endDistance);
    lastEndDistanceIndex = 0;

    // A loop needs a repeating part that exists and has a length; without one
    // (a loopBackToIndex past the list, or a last segment ending where the
    // repeating part starts) the list reads as not looping instead of
    // dividing by zero.
    looping_ = false;
    if (!loop || loopBackToIndex < 0 || loopBackToIndex >= Count()) return;
    const int s = values[static_cast<std::size_t>(loopBackToIndex)].startDistance;
    for (std::size_t i = static_cast<std::size_t>(loopBackToIndex); i < values.size(); ++i) {
        DistanceValue copy = values[i];
        copy.startDistance -= s;
        copy.endDistance -= s;
        loopedValues.push_back(copy);
        loopedEndDistances.push_back(copy.endDistance);
    }
    looping_ = values.back().endDistance > 0 && loopedEndDistances.back() > 0;
}

int DistanceValueList::GetIndexFromDistance(float distance, bool useLoopedEndDistances) {
    const std::vector<int>& ends = useLoopedEndDistances ? loopedEndDistances : endDistances;
    if (ends.empty()) return -1;
    const int count = static_cast<int>(ends.size());
    for (int i = lastEndDistanceIndex; i < count; ++i) {
        if (static_cast<float>(ends[static_cast<std::size_t>(i)]) < distance) continue;
        lastEndDistanceIndex = i;
        return i;
    }
    return count - 1;
}

float DistanceValueList::GetValue(float distance) {
    if (values.empty()) return 0.0f;
    // A list whose segments were filled after its Init (or never given one)
    // would search stale arrays; rebuild them first.
    if (endDistances.size() != values.size()) Init();
    if (!looping_)
        return values[static_cast<std::size_t>(GetIndexFromDistance(distance, false))].GetValue(distance);

    const float e = static_cast<float>(values.back().endDistance);
    const float s = static_cast<float>(values[static_cast<std::size_t>(loopBackToIndex)].startDistance);
    const float l = static_cast<float>(loopedEndDistances.back());
    // The pass number truncated toward zero is at least 1 exactly when the
    // quotient is; comparing the quotient avoids converting huge distances.
    const bool firstPass = distance / e < 1.0f;
    const float d = firstPass ? std::fmod(distance, e) : std::fmod(distance - s, l);
    if (d <= distance) lastEndDistanceIndex = 0;
    if (firstPass) return values[static_cast<std::size_t>(GetIndexFromDistance(d, false))].GetValue(d);
    return loopedValues[static_cast<std::size_t>(GetIndexFromDistance(d, true))].GetValue(d);
}

void DistanceValueList::GetMinMaxValue(float& min, float& max) const {
    max = -std::numeric_limits<float>::max();
    min = std::numeric_limits<float>::max();
    for (const DistanceValue& v : values) {
        if (v.startValue < min) min = v.startValue;
        if (v.startValue > max) max = v.startValue;
        if (!v.useEndDistance) continue;
        if (v.endValue < min) min = v.endValue;
        if (v.endValue > max) max = v.endValue;
    }
}

void DistanceValueList::Visit(zd::Fields& f) {
    f.Field("values", values);
    f.Field("loop", loop);
    f.Field("loopBackToIndex", loopBackToIndex);
}

}  // namespace Corvane::InfiniteGenerator
