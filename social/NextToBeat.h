#pragma once
// The friend to beat next: among the entries scoring strictly more than
// `score`, the one with the lowest score; on equal scores the earlier entry.

#include <vector>

#include "social/LeaderboardEntry.h"

namespace Facebook {

inline const LeaderboardEntry* NextToBeat(const std::vector<LeaderboardEntry>& entries, int score) {
    const LeaderboardEntry* chosen = nullptr;
    for (const auto& entry : entries)
        if (entry.Score() > score && (!chosen || entry.Score() < chosen->Score())) chosen = &entry;
    return chosen;
}

}  // namespace Facebook
