#pragma once
// Per track location, where each placed platform ends, oldest first, until
// the scenery has been laid past it. The oldest entry is the platform beside
// which the next scenery piece stands: each time the scenery distance passes
// a platform's end (within 0.1) that platform leaves the map.

#include <vector>

namespace Corvane::InfiniteGenerator {

class PlatformDistanceDataMap {
  public:
    std::vector<float> distances;   // the location's platform distance just after each platform: its end
    std::vector<int> localIndexes;  // each platform's template local index
    std::vector<int> sections;      // the section each platform was placed in

    void AddIndex(float distance, int index, int section);
    // Drops the oldest entry when it ends at most 0.1 past `distance`; at
    // most one entry per call.
    void CheckForRemoval(float distance);
    // The oldest entry's local index and section; -1 for an empty map.
    int FirstIndex() const { return localIndexes.empty() ? -1 : localIndexes.front(); }
    int FirstSection() const { return sections.empty() ? -1 : sections.front(); }
    void ResetValues();
    void CopyFrom(const PlatformDistanceDataMap& other);
};

}  // namespace Corvane::InfiniteGenerator
