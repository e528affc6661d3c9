/*
 * Looks up a template's weight for a distance, first letting the suppression list cancel it by a
 * random draw. Both lists cache their position, so the rewind has to come before either lookup.
 */
#include "track_objects/AppearanceProbability.h"

#include "platform/core/Engine.h"

namespace Corvane::InfiniteGenerator {

ZD_DEFINE_COMPONENT_NAMED(AppearanceProbability, "AppearanceProbability")

void AppearanceProbability::Init() {
    occurProbabilities.Init();
    noOccurProbabilities.Init();
    lastDistance = 0.0f;
}

float AppearanceProbability::GetProbability(float distance) {
    if (distance < lastDistance) {
        occurProbabilities.ResetValues();
        noOccurProbabilities.ResetValues();
    }
    lastDistance = distance;

    // An empty suppression list takes no random number. Otherwise a chance of 0.3 suppresses at a
    // draw of 0.2 but not at 0.5.
    if (noOccurProbabilities.Count() > 0) {
        const float v = noOccurProbabilities.GetValue(distance);
        // The draw includes 1, so "v > r" alone would let a chance of 1 through
        // once in 2^24 draws.
        const float r = engine().random().Value();
        if (v >= 1.0f || v > r) return 0.0f;
    }
    return occurProbabilities.GetValue(distance);
}

void AppearanceProbability::Visit(zd::Fields& f) {
    f.Field("occurProbabilities", occurProbabilities);
    f.Field("noOccurProbabilities", noOccurProbabilities);
}

}  // namespace Corvane::InfiniteGenerator
