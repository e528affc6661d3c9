#pragma once
// A track template's appearance weight by distance travelled, with a chance
// by distance that the object is suppressed outright for a draw.
//
// The distances the catalogue asks about do not only grow: a restarted run
// starts again from 0, and while the generator builds a branch it asks at
// the branch's distance, which may lie behind the centre track's. A lookup at
// a distance below the previous one therefore rewinds both lists' caches, so
// the weight always reads as the lists define it; growing distances keep the
// cheap resumed search.

#include "platform/core/Behaviour.h"
#include "track_objects/DistanceValueList.h"

namespace Corvane::InfiniteGenerator {

class AppearanceProbability : public zd::Behaviour {
    ZD_COMPONENT(AppearanceProbability)
  public:
    DistanceValueList occurProbabilities;    // weight by distance; relative to the kind's other templates
    DistanceValueList noOccurProbabilities;  // chance 0..1 by distance that the object is suppressed

    // Init of both lists; the catalogue calls it once per template.
    void Init();
    // The weight at `distance`: 0 when the suppression chance wins a uniform
    // draw in [0, 1] (a chance of 1 or more always wins, 0 or less never),
    // otherwise the occur list's value.
    float GetProbability(float distance);

    void Visit(zd::Fields& f) override;

  private:
    float lastDistance = 0.0f;  // distance of the previous lookup, for rewinding the caches
};

}  // namespace Corvane::InfiniteGenerator

namespace Corvane::InfiniteObjects {
using InfiniteGenerator::AppearanceProbability;
}  // namespace Corvane::InfiniteObjects
