#pragma once
// The leaderboard service over HTTP. Every call is bounded: connecting,
// each send and each receive by `ioTimeout`, the whole call by
// `totalTimeout` once the answer starts, and an answer body by
// `maxResponseBytes` (a larger one is cut off and refused). No redirects are
// followed and nothing is decompressed.
//
// The HTTP client itself is the HTTP client module (HttpModule.h), loaded on
// the first call (on the caller's thread, the leaderboard worker's), so that
// making the transport costs nothing; a module that cannot be loaded fails
// each call with the reason.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/leaderboard/HttpExchange.h"
#include "platform/leaderboard/HttpModule.h"
#include "platform/leaderboard/LeaderboardTransport.h"
#include "platform/leaderboard/ServiceAddress.h"

namespace zd {

class HttpLeaderboardTransport final : public LeaderboardTransport {
  public:
    using Limits = HttpExchangeLimits;
    // Where the module comes from: the process's own by default.
    using ModuleSource = std::function<std::optional<HttpModule>(std::string& error)>;

    HttpLeaderboardTransport(ServiceAddress address, Limits limits, ModuleSource module = ProcessHttpModule);
    ~HttpLeaderboardTransport() override;

    LeaderboardReply Submit(std::string_view playerName, int score) override;
    LeaderboardReply Fetch(int limit) override;
    void Cancel() override;

  private:
    struct Answer {
        bool ok = false;
        int status = 0;
        std::string body;
        std::string error;
    };
    Answer Send(const char* method, const std::string& pathAndQuery, std::string body);
    // The exchange, made on the first call; null with `error` when it cannot be.
    HttpExchange* Exchange(std::string& error);

    ServiceAddress address_;
    Limits limits_;
    ModuleSource module_;
    std::mutex mutex_;                        // exchange_ is made by one thread, stopped from another
    std::unique_ptr<HttpExchange> exchange_;  // made once, kept to the end
};

}  // namespace zd
