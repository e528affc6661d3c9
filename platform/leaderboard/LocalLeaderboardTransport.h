#pragma once
// The embedded leaderboard: the service's own store on a local SQLite file,
// in this process, for a game with no service address. The file is opened
// on the first call (on the worker thread); a file that cannot be opened
// fails every call with the reason.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/leaderboard/LeaderboardTransport.h"

namespace zd {

class LeaderboardStore;

class LocalLeaderboardTransport final : public LeaderboardTransport {
  public:
    // An empty path means DefaultLocalLeaderboardPath().
    explicit LocalLeaderboardTransport(std::filesystem::path file);
    ~LocalLeaderboardTransport() override;

    LeaderboardReply Submit(std::string_view playerName, int score) override;
    LeaderboardReply Fetch(int limit) override;

  private:
    LeaderboardStore* Store(std::string& error);

    std::filesystem::path file_;
    std::unique_ptr<LeaderboardStore> store_;
    std::string openError_;
};

// leaderboard.db beside the game's settings file (see SettingsPath.h).
std::filesystem::path DefaultLocalLeaderboardPath();

}  // namespace zd
