#pragma once
// The leaderboard service over HTTP. Every call is bounded: connecting,
// each send and each receive by `ioTimeout`, the whole call by
// `totalTimeout` once the answer starts, and an answer body by
// `maxResponseBytes` (a larger one is cut off and refused). No redirects are
// followed and nothing is decompressed.

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/leaderboard/LeaderboardTransport.h"
#include "platform/leaderboard/ServiceAddress.h"

namespace httplib {
class Client;
}

namespace zd {

class HttpLeaderboardTransport final : public LeaderboardTransport {
  public:
    struct Limits {
        std::chrono::milliseconds ioTimeout{3000};
        std::chrono::milliseconds totalTimeout{6000};
        std::size_t maxResponseBytes = 64 * 1024;
    };

    HttpLeaderboardTransport(ServiceAddress address, Limits limits);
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

    ServiceAddress address_;
    Limits limits_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace zd
