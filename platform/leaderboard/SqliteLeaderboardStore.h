#pragma once
// The leaderboard in a SQLite file (WAL): the game's embedded board, and the
// service's default store. One process uses a file at a time: Version()
// counts this process's own changes.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/leaderboard/LeaderboardStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

class SqliteLeaderboardStore final : public LeaderboardStore {
  public:
    // Opens or creates the file (":memory:" for a board that lives only as
    // long as the store). Null, with `error` set, when it cannot be opened or
    // is not a leaderboard file.
    static std::unique_ptr<SqliteLeaderboardStore> Open(const std::filesystem::path& file,
                                                        std::string& error);
    ~SqliteLeaderboardStore() override;

    long long Count() override;
    std::uint64_t Version() override { return version_; }

  protected:
    AddResult Store(std::string_view name, int score) override;
    ListStatus List(int limit, std::vector<LeaderboardRecord>& out, std::string& error) override;

  private:
    SqliteLeaderboardStore() = default;
    bool Prepare(std::string& error);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* best_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    long long nextSeq_ = 1;                  // order in which scores were reached, for ties
    std::atomic<std::uint64_t> version_{0};  // stored adds so far
};

}  // namespace zd
