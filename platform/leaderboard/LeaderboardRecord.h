#pragma once

#include <string>

namespace zd {

// One row of the web leaderboard: a player's best score.
struct LeaderboardRecord {
    std::string playerName;
    int score = 0;

    friend bool operator==(const LeaderboardRecord&, const LeaderboardRecord&) = default;
};

}  // namespace zd
