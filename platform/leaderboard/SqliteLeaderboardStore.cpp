/*
 * Keeps one row per name in a SQLite table and ranks rows by score, then by the order in which
 * scores were reached. Open sets up the schema, prepares four statements and finds the next
 * sequence number before handing the store out. Storing, listing and counting then reuse those
 * statements, whose bindings and cursor are shared state, so each of them holds the mutex for its
 * whole run.
 */
#include "platform/leaderboard/SqliteLeaderboardStore.h"

#include <sqlite3.h>

namespace zd {

namespace {

constexpr int kBusyTimeoutMs = 1000;

// A newer score replaces the kept one only when strictly higher; `seq` then
// records when it was reached, which orders ties.
constexpr const char* kUpsert =
    "INSERT INTO scores (name, score, seq) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (name) DO UPDATE SET score = excluded.score, seq = excluded.seq "
    "WHERE excluded.score > scores.score";
constexpr const char* kBest = "SELECT score FROM scores WHERE name = ?1";
// Scores 50 (seq 3), 50 (seq 7) and 80 (seq 9) come out as 80, 50 (seq 3), 50 (seq 7). The
// scores_rank index has this same order, so no sort is needed. SQLite takes a negative limit as no
// limit.
constexpr const char* kTop = "SELECT name, score FROM scores ORDER BY score DESC, seq ASC LIMIT ?1";
constexpr const char* kCount = "SELECT COUNT(*) FROM scores";

std::string SqliteError(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = std::string("leaderboard database: ") + (message ? message : "failed");
    sqlite3_free(message);
    return false;
}

// Resets a statement when the call that used it returns, whatever the path.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        // Name bindings point into the caller's text, so they are cleared before that text can go
        // away.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

std::unique_ptr<SqliteLeaderboardStore> SqliteLeaderboardStore::Open(const std::filesystem::path& file,
                                                                     std::string& error) {
    // Owned from the start, so every early return closes the handle, which SQLite usually provides
    // even when opening fails.
    std::unique_ptr<SqliteLeaderboardStore> store(new SqliteLeaderboardStore());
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
        // SQLite reads the file lazily, so one that is not a database passes the open and fails
        // here.
        error = file.string() + " is not a leaderboard file (" + error + ")";
        return nullptr;
    }
    sqlite3_stmt* last = nullptr;
    if (sqlite3_prepare_v2(store->db_, "SELECT COALESCE(MAX(seq), 0) FROM scores", -1, &last, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(last) == SQLITE_ROW) {
        // Continues after the highest stored seq, so ties reached after a restart rank behind
        // older ones: a maximum of 5 gives 6, an empty table gives 1.
        store->nextSeq_ = sqlite3_column_int64(last, 0) + 1;
    }
    sqlite3_finalize(last);
    return store;
}

bool SqliteLeaderboardStore::Prepare(std::string& error) {
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, std::pair{kBest, &best_}, std::pair{kTop, &top_},
                             std::pair{kCount, &count_}}) {
        if (sqlite3_prepare_v3(db_, sql, -1, keep, stmt, nullptr) != SQLITE_OK) {
            error = SqliteError(db_, "preparing a statement");
            return false;
        }
    }
    return true;
}

SqliteLeaderboardStore::~SqliteLeaderboardStore() {
    // Statements go first because sqlite3_close refuses to close a connection that still has any;
    // finalizing null does nothing.
    for (sqlite3_stmt* s : {upsert_, best_, top_, count_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

// Upserts, then reads the kept score back under the same lock. With 70 kept, adding 50 or 70
// changes no row and gives Kept with best 70; adding 90 gives Stored with best 90.
LeaderboardStore::AddResult SqliteLeaderboardStore::Store(std::string_view name, int score) {
    AddResult result;
    const std::lock_guard lock(mutex_);
    {
        StatementUse use{upsert_};
        sqlite3_bind_text(upsert_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 2, score);
        sqlite3_bind_int64(upsert_, 3, nextSeq_);
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            result.error = SqliteError(db_, "storing a score");
            return result;
        }
        const bool changed = sqlite3_changes(db_) > 0;
        if (changed) {
            // Both counters move only for a stored add, so a Kept one leaves Version() as it was.
            ++nextSeq_;
            ++version_;
        }
        result.status = changed ? AddStatus::Stored : AddStatus::Kept;
    }
    StatementUse use{best_};
    sqlite3_bind_text(best_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (sqlite3_step(best_) != SQLITE_ROW) {
        result.status = AddStatus::Failed;
        result.error = SqliteError(db_, "reading a score back");
        return result;
    }
    result.best = sqlite3_column_int(best_, 0);
    return result;
}

LeaderboardStore::ListStatus SqliteLeaderboardStore::List(int limit, std::vector<LeaderboardRecord>& out,
                                                          std::string& error) {
    const std::lock_guard lock(mutex_);
    StatementUse use{top_};
    sqlite3_bind_int(top_, 1, limit);
    int rc;
    // Rows are appended to what `out` already holds, and those read before a failure stay in it.
    while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(top_, 0));
        // Asked for after the text, so it is the length of that UTF-8 form. The text is copied
        // because the next step invalidates it.
        const int bytes = sqlite3_column_bytes(top_, 0);
        out.push_back(
            {std::string(text ? text : "", static_cast<std::size_t>(bytes)), sqlite3_column_int(top_, 1)});
    }
    if (rc != SQLITE_DONE) {
        error = SqliteError(db_, "listing scores");
        return ListStatus::Failed;
    }
    return ListStatus::Listed;
}

long long SqliteLeaderboardStore::Count() {
    const std::lock_guard lock(mutex_);
    StatementUse use{count_};
    if (sqlite3_step(count_) != SQLITE_ROW) return -1;
    return sqlite3_column_int64(count_, 0);
}

}  // namespace zd
