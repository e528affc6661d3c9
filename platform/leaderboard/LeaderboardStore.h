#pragma once
// The leaderboard itself: one best score per player name, kept in SQLite and
// listed high to low. The same class serves the leaderboard service program
// (many request threads at once) and the game's embedded local leaderboard
// (its worker thread), so every call takes the store's lock.
//
// Names are 1 to kMaxNameBytes bytes of valid UTF-8 without control
// characters, compared exactly; scores are 0 to INT_MAX. Equal scores list
// in the order they were reached (the earlier first).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/leaderboard/LeaderboardRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

class LeaderboardStore {
  public:
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr int kMaxListLength = 100;

    enum class AddStatus {
        Stored,    // a new name, or a strictly higher score than the one kept
        Kept,      // the kept score is at least as high; nothing changed
        BadName,   // refused: see CheckName
        BadScore,  // refused: negative or above INT_MAX
        Failed,    // the database failed; `error` says how
    };
    struct AddResult {
        AddStatus status = AddStatus::Failed;
        int best = 0;       // the name's score as kept after the call (Stored, Kept)
        std::string error;  // why it was refused or failed
    };

    // Opens or creates the file (":memory:" for a board that lives only as
    // long as the store). Null, with `error` set, when it cannot be opened or
    // is not a leaderboard file.
    static std::unique_ptr<LeaderboardStore> Open(const std::filesystem::path& file, std::string& error);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    AddResult Add(std::string_view name, long long score);
    // The best `limit` records (1..kMaxListLength), highest first. False, with
    // `error` set, when the limit is out of range or the database failed.
    bool Top(int limit, std::vector<LeaderboardRecord>& out, std::string& error);
    // Names kept; -1 when the database failed.
    long long Count();

    // Empty when `name` is acceptable, else the reason it is not.
    static std::string CheckName(std::string_view name);

  private:
    LeaderboardStore() = default;
    bool Prepare(std::string& error);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* best_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    long long nextSeq_ = 1;  // order in which scores were reached, for ties
};

}  // namespace zd
