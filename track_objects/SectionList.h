#pragma once
// The set of track sections in which a track object may be placed.

#include <set>
#include <vector>

namespace Corvane::InfiniteObjects {

class SectionList {
  public:
    SectionList() = default;
    explicit SectionList(const std::vector<int>& list) : sections(list.begin(), list.end()) {}

    int Count() const { return static_cast<int>(sections.size()); }
    bool ContainsSection(int section) const { return sections.count(section) != 0; }

  private:
    std::set<int> sections;  // each section at most once
};

}  // namespace Corvane::InfiniteObjects
