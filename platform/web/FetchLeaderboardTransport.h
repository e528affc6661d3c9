#pragma once
// The leaderboard service from the browser: the same requests and answers as
// HttpLeaderboardTransport, sent with the browser's fetch (emscripten's
// Fetch API). Nothing blocks: only StartSubmit and StartFetch work, one call
// at a time (the worker's order); the blocking calls answer with an error.
// The whole call is bounded by `timeout` and the answer by
// `maxResponseBytes`. The browser itself follows redirects, decompresses and
// applies its cross-origin rules: a service on another origin must allow
// the page's.

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/leaderboard/LeaderboardTransport.h"
#include "platform/leaderboard/ServiceAddress.h"

struct emscripten_fetch_t;

namespace zd {

class FetchLeaderboardTransport final : public LeaderboardTransport {
  public:
    struct Limits {
        std::chrono::milliseconds timeout{6000};
        std::size_t maxResponseBytes = 64 * 1024;
    };

    FetchLeaderboardTransport(ServiceAddress address, Limits limits);
    ~FetchLeaderboardTransport() override;
    FetchLeaderboardTransport(const FetchLeaderboardTransport&) = delete;
    FetchLeaderboardTransport& operator=(const FetchLeaderboardTransport&) = delete;

    LeaderboardReply Submit(std::string_view playerName, int score) override;
    LeaderboardReply Fetch(int limit) override;
    void Cancel() override;
    void StartSubmit(std::string_view playerName, int score, Finished finished) override;
    void StartFetch(int limit, Finished finished) override;

  private:
    void Start(const char* method, const std::string& pathAndQuery, std::string body, bool submit, int limit,
               Finished finished);
    static void Done(emscripten_fetch_t* fetch);
    void Finish(LeaderboardReply& reply);

    ServiceAddress address_;
    Limits limits_;
    emscripten_fetch_t* inFlight_ = nullptr;  // the call started and not yet answered
    Finished finished_;                       // its reply goes here
    bool submit_ = false;                     // it is a submission (else a list)
    int limit_ = 0;                           // a list's length
    std::string url_, body_;                  // kept while the browser sends them
};

}  // namespace zd
