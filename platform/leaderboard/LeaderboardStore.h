#pragma once
// The leaderboard itself: one best score per player name, listed high to low.
// Two stores keep it: a SQLite file (the game's embedded board and a single
// service instance; SqliteLeaderboardStore.h) and Redis (any number of service
// instances sharing one board; RedisLeaderboardStore.h). Every call may come
// from any thread.
//
// Names are 1 to kMaxNameBytes bytes of valid UTF-8 without control
// characters, compared exactly; scores are 0 to INT_MAX. Equal scores list
// in the order they were reached (the earlier first).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/leaderboard/LeaderboardRecord.h"

namespace zd {

class LeaderboardStore {
  public:
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr int kMaxListLength = 100;

    enum class AddStatus {
        Stored,       // a new name, or a strictly higher score than the one kept
        Kept,         // the kept score is at least as high; nothing changed
        BadName,      // refused: see CheckName
        BadScore,     // refused: negative or above INT_MAX
        Failed,       // the store failed; `error` says how
        Unavailable,  // the store cannot be reached (a server that is gone); try again later
    };
    struct AddResult {
        AddStatus status = AddStatus::Failed;
        int best = 0;       // the name's score as kept after the call (Stored, Kept)
        std::string error;  // why it was refused or failed
    };
    enum class ListStatus {
        Listed,
        BadLimit,     // not 1..kMaxListLength
        Failed,       // the store failed; `error` says how
        Unavailable,  // the store cannot be reached; try again later
    };

    // The SQLite file `file` (":memory:" for a board that lives only as long
    // as the store). Null, with `error` set, when it cannot be opened or is
    // not a leaderboard file.
    static std::unique_ptr<LeaderboardStore> Open(const std::filesystem::path& file, std::string& error);
    // The store at `location`: "redis://HOST:PORT" or "unix:///PATH" for a
    // Redis server, anything else a SQLite file. Null, with `error` set, when
    // it cannot be opened or is not a leaderboard.
    static std::unique_ptr<LeaderboardStore> OpenLocation(std::string_view location, std::string& error);

    virtual ~LeaderboardStore() = default;
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    AddResult Add(std::string_view name, long long score);
    // The best `limit` records, highest first, into `out` (cleared first).
    ListStatus Top(int limit, std::vector<LeaderboardRecord>& out, std::string& error);
    // Names kept; -1 when the store failed.
    virtual long long Count() = 0;
    // A number that stays the same while the list cannot have changed, so
    // that an answer made from the list can be kept until it moves. A store
    // that cannot tell at the moment gives a new number at every call.
    virtual std::uint64_t Version() = 0;

    // Empty when `name` is acceptable, else the reason it is not.
    static std::string CheckName(std::string_view name);

  protected:
    LeaderboardStore() = default;
    // `name` and `score` are checked already.
    virtual AddResult Store(std::string_view name, int score) = 0;
    // `limit` is checked already; `out` is empty.
    virtual ListStatus List(int limit, std::vector<LeaderboardRecord>& out, std::string& error) = 0;
};

}  // namespace zd
