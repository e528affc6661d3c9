#pragma once
// How a leaderboard client reaches a leaderboard: the service over HTTP, or
// the embedded one in this process. Calls block, so only the client's worker
// thread makes them, one at a time; Cancel may come from another thread and
// makes a call in progress end soon with an error.
//
// Where nothing may block (the browser's main thread), the worker starts
// calls instead (StartSubmit, StartFetch) and the transport hands the reply
// to `finished` later, on the same thread; Cancel then ends a started call
// with an error at once. A blocking transport answers those at once too.

#include <functional>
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
    using Finished = std::function<void(LeaderboardReply&)>;

    virtual ~LeaderboardTransport() = default;
    virtual LeaderboardReply Submit(std::string_view playerName, int score) = 0;
    virtual LeaderboardReply Fetch(int limit) = 0;
    virtual void Cancel() {}

    virtual void StartSubmit(std::string_view playerName, int score, Finished finished) {
        LeaderboardReply reply = Submit(playerName, score);
        finished(reply);
    }
    virtual void StartFetch(int limit, Finished finished) {
        LeaderboardReply reply = Fetch(limit);
        finished(reply);
    }
};

}  // namespace zd
