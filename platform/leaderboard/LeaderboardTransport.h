#pragma once
// How a leaderboard client reaches a leaderboard: the service over HTTP, or
// the embedded one in this process. Calls block, so only the client's worker
// thread makes them, one at a time; Cancel may come from another thread and
// makes a call in progress end soon with an error.

#include <string>
#include <string_view>
#include <vector>

#include "platform/leaderboard/LeaderboardRecord.h"

namespace zd {

struct LeaderboardReply {
    bool ok = false;
    std::string error;                       // why it failed, when !ok
    std::vector<LeaderboardRecord> records;  // Fetch: highest first
    int best = 0;                            // Submit: the name's kept score
};

class LeaderboardTransport {
  public:
    virtual ~LeaderboardTransport() = default;
    virtual LeaderboardReply Submit(std::string_view playerName, int score) = 0;
    virtual LeaderboardReply Fetch(int limit) = 0;
    virtual void Cancel() {}
};

}  // namespace zd
