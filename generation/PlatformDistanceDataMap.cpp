/*
 * Keeps a queue in three parallel lists: platforms join at the back and leave at the front. Entry
 * i of each list describes the same platform, so every method changes all three together.
 */
#include "generation/PlatformDistanceDataMap.h"

namespace Corvane::InfiniteGenerator {

void PlatformDistanceDataMap::AddIndex(float distance, int index, int section) {
    distances.push_back(distance);
    localIndexes.push_back(index);
    sections.push_back(section);
}

void PlatformDistanceDataMap::CheckForRemoval(float distance) {
    // With `distance` 20, an end at 20.05 is dropped and one at 20.2 stays.
    if (distances.empty() || distances.front() > distance + 0.1f) return;
    distances.erase(distances.begin());
    localIndexes.erase(localIndexes.begin());
    sections.erase(sections.begin());
}

void PlatformDistanceDataMap::ResetValues() {
    distances.clear();
    localIndexes.clear();
    sections.clear();
}

void PlatformDistanceDataMap::CopyFrom(const PlatformDistanceDataMap& other) {
    // Assignment reuses the lists' storage.
    distances = other.distances;
    localIndexes = other.localIndexes;
    sections = other.sections;
}

}  // namespace Corvane::InfiniteGenerator
