/*
 * Keeps one best score per name in an SQLite table and reads it back in rank order. Open creates
 * the table and index, prepares four statements that are reused for the store's whole life, and
 * picks up the sequence counter from the stored rows. Add checks its input, then writes and reads
 * back under one lock; Top and Count take the same lock, because the statements, the connection's
 * error message and the counter are shared between threads.
 */
#include "platform/leaderboard/LeaderboardStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>

namespace zd {

namespace {

// How long SQLite retries while another connection holds the file's lock before the call fails as
// busy.
constexpr int kBusyTimeoutMs = 1000;

// A newer score replaces the kept one only when strictly higher; `seq` then
// records when it was reached, which orders ties.
constexpr const char* kUpsert =
    "INSERT INTO scores (name, score, seq) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (name) DO UPDATE SET score = excluded.score, seq = excluded.seq "
    "WHERE excluded.score > scores.score";
constexpr const char* kBest = "SELECT score FROM scores WHERE name = ?1";
// The same order as the scores_rank index, so rows can be read from it without sorting. Of two
// scores of 500 with seq 3 and 7, seq 3 lists first.
constexpr const char* kTop = "SELECT name, score FROM scores ORDER BY score DESC, seq ASC LIMIT ?1";
constexpr const char* kCount = "SELECT COUNT(*) FROM scores";

// The message belongs to the latest call on the connection, so this must run before another one, a
// statement reset included. `db` is null when SQLite could not even allocate the handle.
std::string SqliteError(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string("leaderboard database: ") + (message ? message : "failed");
    // SQLite allocated the message, so it is copied above and freed here; freeing null does
    // nothing.
    sqlite3_free(message);
    return false;
}

// Resets a statement when the call that used it returns, whatever the path.
struct StatementUse {
    sqlite3_stmt* stmt;
    // A statement that has been stepped must be reset before it can be bound again, and an
    // unfinished SELECT would keep its read transaction open. Clearing the bindings drops pointers
    // into the caller's name. Declare it after the lock guard, so that it is destroyed while the
    // lock is still held.
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// One code point of valid UTF-8 at s[i] (no overlong forms, no surrogates),
// its value in `cp`; the number of bytes, or 0 when invalid.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t n;
    // The smallest value that needs this many bytes. The pair C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    std::uint32_t min;
    if ((b0 & 0xe0) == 0xc0) {
        n = 2, cp = b0 & 0x1fu, min = 0x80;
    } else if ((b0 & 0xf0) == 0xe0) {
        n = 3, cp = b0 & 0x0fu, min = 0x800;
    } else if ((b0 & 0xf8) == 0xf0) {
        n = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
        // A continuation byte in lead position, or F8 and above.
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (b & 0x3fu);
    }
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

}  // namespace

std::string LeaderboardStore::CheckName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // Bytes, not characters: 32 two-byte letters fill the limit.
    if (name.size() > kMaxNameBytes)
        return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    for (std::size_t i = 0; i < name.size();) {
        std::uint32_t cp = 0;
        const std::size_t n = DecodeUtf8(name, i, cp);
        if (n == 0) return "the name is not valid UTF-8";
        // Tested on the code point, because 0x80 to 0x9f are also ordinary continuation bytes
        // inside other characters.
        if (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f)) return "the name holds a control character";
        i += n;
    }
    return {};
}

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::filesystem::path& file,
                                                         std::string& error) {
    // The constructor is private, so make_unique cannot be used. From here each early return
    // destroys the store, which closes whatever was opened.
    std::unique_ptr<LeaderboardStore> store(new LeaderboardStore());
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
        error = SqliteError(store->db_, "cannot open the leaderboard file " + file.string());
        return nullptr;
    }
    sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);
    // WAL keeps whole transactions across a crash; NORMAL sync is enough with it.
    if (!Exec(store->db_, "PRAGMA journal_mode=WAL", error) ||
        !Exec(store->db_, "PRAGMA synchronous=NORMAL", error) ||
        !Exec(store->db_,
              "CREATE TABLE IF NOT EXISTS scores (name TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL, "
              "seq INTEGER NOT NULL)",
              error) ||
        !Exec(store->db_, "CREATE INDEX IF NOT EXISTS scores_rank ON scores (score DESC, seq ASC)", error) ||
        !store->Prepare(error)) {
        // SQLite reads the file lazily, so a file that is no database opens without complaint and
        // fails at these steps. An existing "scores" table with other columns is left as it is and
        // shows up when the index or a statement needs them.
        error = file.string() + " is not a leaderboard file (" + error + ")";
        return nullptr;
    }
    sqlite3_stmt* last = nullptr;
    if (sqlite3_prepare_v2(store->db_, "SELECT COALESCE(MAX(seq), 0) FROM scores", -1, &last, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(last) == SQLITE_ROW) {
        // Continues after the highest number stored, so new scores rank behind older equal ones
        // across restarts: 41 gives 42, an empty table gives 1.
        store->nextSeq_ = sqlite3_column_int64(last, 0) + 1;
    }
    sqlite3_finalize(last);
    return store;
}

bool LeaderboardStore::Prepare(std::string& error) {
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, std::pair{kBest, &best_}, std::pair{kTop, &top_},
                             std::pair{kCount, &count_}}) {
        // A failure leaves the remaining members null, which the destructor may finalize
        // harmlessly.
        if (sqlite3_prepare_v3(db_, sql, -1, keep, stmt, nullptr) != SQLITE_OK) {
            error = SqliteError(db_, "preparing a statement");
            return false;
        }
    }
    return true;
}

LeaderboardStore::~LeaderboardStore() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (sqlite3_stmt* s : {upsert_, best_, top_, count_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

LeaderboardStore::AddResult LeaderboardStore::Add(std::string_view name, long long score) {
    AddResult result;
    if (std::string why = CheckName(name); !why.empty()) {
        result.status = AddStatus::BadName;
        result.error = std::move(why);
        return result;
    }
    // Keeps the column within int, so reading it back with sqlite3_column_int loses nothing.
    if (score < 0 || score > INT_MAX) {
        result.status = AddStatus::BadScore;
        result.error = "the score must be a whole number from 0 to " + std::to_string(INT_MAX);
        return result;
    }
    const std::lock_guard lock(mutex_);
    {
        StatementUse use{upsert_};
        // SQLITE_STATIC makes no copy; `name` stays valid until StatementUse clears the binding.
        // CheckName has limited the size, so the cast fits.
        sqlite3_bind_text(upsert_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 2, score);
        sqlite3_bind_int64(upsert_, 3, nextSeq_);
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            // The status is still the initial Failed here.
            result.error = SqliteError(db_, "storing a score");
            return result;
        }
        // When the upsert's WHERE rejects the score, no row changes: 300 against a kept 500 gives
        // 0, so Kept, and the sequence number stays free for the next Add.
        const bool changed = sqlite3_changes(db_) > 0;
        if (changed) ++nextSeq_;
        result.status = changed ? AddStatus::Stored : AddStatus::Kept;
    }
    StatementUse use{best_};
    sqlite3_bind_text(best_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (sqlite3_step(best_) != SQLITE_ROW) {
        // Set explicitly, as the status already says Stored or Kept; the write itself has gone
        // through by now.
        result.status = AddStatus::Failed;
        result.error = SqliteError(db_, "reading a score back");
        return result;
    }
    result.best = sqlite3_column_int(best_, 0);
    return result;
}

bool LeaderboardStore::Top(int limit, std::vector<LeaderboardRecord>& out, std::string& error) {
    out.clear();
    if (limit < 1 || limit > kMaxListLength) {
        error = "the list length must be from 1 to " + std::to_string(kMaxListLength);
        return false;
    }
    const std::lock_guard lock(mutex_);
    StatementUse use{top_};
    sqlite3_bind_int(top_, 1, limit);
    int rc;
    while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(top_, 0));
        // Asked for after the text, so that it counts the bytes of that same UTF-8 form.
        const int bytes = sqlite3_column_bytes(top_, 0);
        out.push_back(
            {std::string(text ? text : "", static_cast<std::size_t>(bytes)), sqlite3_column_int(top_, 1)});
    }
    // The loop also ends on an error; rows read so far are dropped rather than passed off as a
    // full list.
    if (rc != SQLITE_DONE) {
        out.clear();
        error = SqliteError(db_, "listing scores");
        return false;
    }
    return true;
}

long long LeaderboardStore::Count() {
    const std::lock_guard lock(mutex_);
    StatementUse use{count_};
    if (sqlite3_step(count_) != SQLITE_ROW) return -1;
    return sqlite3_column_int64(count_, 0);
}

}  // namespace zd
