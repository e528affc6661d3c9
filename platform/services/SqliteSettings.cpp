#include "platform/services/SqliteSettings.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

namespace zd {

namespace {

// How long a write waits for another process (a second copy of the game) holding
// the file's write lock before it counts as failed. Short: the caller is a frame.
constexpr int kBusyTimeoutMs = 200;

struct Column {
    std::string_view name;
    std::string_view type;
    int primaryKey;
};

// Exactly the columns CREATE TABLE below makes; anything else is not our file.
constexpr std::array<Column, 5> kColumns{{
    {"key", "TEXT", 1},
    {"kind", "INTEGER", 0},
    {"int_value", "INTEGER", 0},
    {"real_value", "", 0},
    {"text_value", "TEXT", 0},
}};

// real_value has no declared type on purpose: a REAL column stores whole numbers
// as integers, which turns -0.0 into 0.0. Without affinity a float comes back
// bit for bit (except NaN, which SQLite always stores as NULL).
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, real_value, text_value TEXT)";

// What a failed SQLite call says about the file.
enum class Fault {
    Damaged,      // the file itself is unusable: garbage, damaged pages, a format we cannot read or write
    ReadOnly,     // the file or its folder cannot be written (permissions, a read-only file system)
    Unavailable,  // nothing wrong with the file: it is busy, the disk failed or memory ran out
};

Fault Classify(int extended) {
    switch (extended & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return Fault::Unavailable;
        case SQLITE_READONLY:
            // Plain READONLY on a file opened for writing is the file's header
            // refusing writes (a write version this SQLite does not know); the
            // extended codes are about locks, folders and journals around it.
            return extended == SQLITE_READONLY ? Fault::Damaged : Fault::ReadOnly;
        default:
            return Fault::Damaged;
    }
}

// SQLite's messages, integrity reports in particular, can hold line breaks;
// a log line must not.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// string_view::data() of an empty view may be null, which SQLite would bind as NULL.
const char* BindableText(std::string_view s) {
    return s.empty() ? "" : s.data();
}

// The next step of `stmt`, or `rc` itself when preparing it failed; lets one loop
// handle both.
int NextRow(sqlite3_stmt* stmt, int rc) {
    return rc == SQLITE_OK || rc == SQLITE_ROW ? sqlite3_step(stmt) : rc;
}

// One step of a kept statement, leaving it ready (and unbound) for the next call.
int StepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

std::string AsideName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// A file: URI for `path` with `query`; the characters a URI gives a meaning
// to are escaped.
std::string FileUri(const std::filesystem::path& path, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '%' || c == '?' || c == '#') {
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 0x0f];
        } else {
            uri += c;
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

std::string EntryCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

}  // namespace

SqliteSettings::SqliteSettings(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {
    std::string reason;
    SettingsRows rows;
    switch (Open(reason, rows)) {
        case OpenResult::Ok:
            return;
        case OpenResult::Damaged:
            StartAfresh("is damaged (" + reason + ")", std::move(rows.values));
            return;
        case OpenResult::NotSettings:
            StartAfresh("is not a settings database (" + reason + ")", {});
            return;
        case OpenResult::ReadOnly:
            values_ = std::move(rows.values);
            log_.Error("settings: " + path_.string() + " is read-only (" + reason + "); using the " +
                       EntryCount(values_.Size()) +
                       " it holds, but settings will not be kept after this run");
            return;
        case OpenResult::Unavailable:
            log_.Error("settings: cannot open " + path_.string() + " (" + reason +
                       "); settings will not be kept after this run");
            return;
    }
}

SqliteSettings::~SqliteSettings() {
    Flush();
    Close();
}

SqliteSettings::OpenResult SqliteSettings::Open(std::string& reason, SettingsRows& rows) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = OneLine(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        Close();
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite falls back to reading when the file's permissions forbid writing.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        return OpenReadOnly(reason, rows);
    }

    // What a failed call means for the file; a damaged file of ours has its
    // readable rows copied out before it is closed.
    auto fail = [&](int code, std::string why) {
        reason = OneLine(why);
        const Fault fault = Classify(code);
        if (fault == Fault::Damaged && ReadSchema() == Schema::Ours) rows = ReadSettingsRows(db_, true);
        Close();
        if (fault == Fault::ReadOnly) {
            reason = "it or its folder cannot be written: " + reason;
            return OpenReadOnly(reason, rows);
        }
        return fault == Fault::Damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    // The full check: it reads every page and also compares every index with
    // its table, which is what keeps a key from landing on another key's row.
    std::string damage;
    if (const int check = CheckIntegrity(damage); check != SQLITE_OK) return fail(check, damage);

    switch (ReadSchema()) {
        case Schema::Ours:
            break;
        case Schema::Empty:
            if (!Exec(kCreateTable)) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
            break;
        case Schema::Other:
            reason = "the settings table has other columns";
            Close();
            return OpenResult::NotSettings;
        case Schema::Foreign:
            reason = "it holds other tables and no settings";
            Close();
            return OpenResult::NotSettings;
        case Schema::Failed:
            return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    }

    // WAL keeps a commit to one appended, synced frame; FULL syncs the WAL on every
    // commit, which is what makes each call durable even against power loss.
    sqlite3_stmt* stmt = nullptr;
    int step = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (step == SQLITE_OK) step = sqlite3_step(stmt);
    if (step == SQLITE_ROW && ColumnText(stmt, 0) != "wal") {
        log_.Warning("settings: " + path_.string() + " cannot use WAL (journal mode " +
                     std::string(ColumnText(stmt, 0)) + "); writes stay durable but slower");
    }
    sqlite3_finalize(stmt);
    if (step != SQLITE_ROW) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    if (!Exec("PRAGMA synchronous=FULL")) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));

    rows = ReadSettingsRows(db_, false);
    if (rows.errorCode != SQLITE_OK) return fail(rows.errorCode, rows.error);

    // A file that reads well can still refuse every write (its header says so):
    // prove a write now rather than lose this run's progress.
    std::string refused;
    if (const int probe = ProbeWrite(refused); probe != SQLITE_OK) return fail(probe, refused);

    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    const char* upsert =
        "INSERT INTO settings (key, kind, int_value, real_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
        "real_value = excluded.real_value, text_value = excluded.text_value";
    int prepared = sqlite3_prepare_v3(db_, upsert, -1, keep, &upsert_, nullptr);
    if (prepared == SQLITE_OK)
        prepared =
            sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, keep, &delete_, nullptr);
    if (prepared == SQLITE_OK)
        prepared = sqlite3_prepare_v3(db_, "DELETE FROM settings", -1, keep, &deleteAll_, nullptr);
    if (prepared != SQLITE_OK) return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));

    values_ = std::move(rows.values);
    RemoveUnreadable(rows.unreadable);
    return OpenResult::Ok;
}

SqliteSettings::OpenResult SqliteSettings::OpenReadOnly(std::string& reason, SettingsRows& rows) {
    const std::string why = reason.empty() ? "its permissions forbid writing" : reason;
    // A WAL file's readers need its shared-memory file; where that cannot be
    // made either, the file is read as it stands on disk.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        const std::string uri = FileUri(path_, query);
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            rows = ReadSettingsRows(db_, true);
        } else {
            rows = SettingsRows{};
            rows.errorCode = SQLITE_CANTOPEN;
        }
        Close();
        if (rows.errorCode == SQLITE_OK || rows.values.Size() != 0) break;
    }
    reason = why;
    return OpenResult::ReadOnly;
}

int SqliteSettings::CheckIntegrity(std::string& damage) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(8)", -1, &stmt, nullptr);
    std::string report;
    while ((rc = NextRow(stmt, rc)) == SQLITE_ROW) {
        const std::string_view line = ColumnText(stmt, 0);
        if (line == "ok") continue;
        if (!report.empty()) report += "; ";
        report += line;
    }
    if (rc != SQLITE_DONE) {
        damage = sqlite3_errmsg(db_);
        rc = sqlite3_extended_errcode(db_);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    if (report.empty()) return SQLITE_OK;
    damage = "damaged: " + report;
    return SQLITE_CORRUPT;
}

SqliteSettings::Schema SqliteSettings::ReadSchema() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('settings') ORDER BY cid",
                                -1, &stmt, nullptr);
    std::size_t count = 0;
    bool matches = true;
    while ((rc = NextRow(stmt, rc)) == SQLITE_ROW) {
        if (count < kColumns.size()) {
            const Column& want = kColumns[count];
            matches = matches && ColumnText(stmt, 0) == want.name && ColumnText(stmt, 1) == want.type &&
                      sqlite3_column_int(stmt, 2) == want.primaryKey;
        }
        ++count;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Schema::Failed;
    if (count != 0) return count == kColumns.size() && matches ? Schema::Ours : Schema::Other;

    // No table yet: a new file, unless the file belongs to something else.
    stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const int objects = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Schema::Failed;
    return objects == 0 ? Schema::Empty : Schema::Foreign;
}

int SqliteSettings::ProbeWrite(std::string& message) {
    // Changes the schema, so that the write reaches the file's own pages, and
    // rolls back: nothing of it is ever committed.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Another copy of the game holds the write lock: the file is fine, and
    // writes that fail meanwhile are retried.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return SQLITE_OK;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "CREATE TABLE write_probe (x)", nullptr, nullptr, nullptr);
    if (rc == SQLITE_READONLY) {
        message = std::string("its header forbids writing: ") + sqlite3_errmsg(db_);
    } else if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db_);
    }
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

void SqliteSettings::RemoveUnreadable(const std::vector<std::int64_t>& rowids) {
    if (rowids.empty()) return;
    sqlite3_stmt* remove = nullptr;
    bool ok = Exec("BEGIN IMMEDIATE") && sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE rowid = ?1", -1,
                                                            &remove, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < rowids.size(); ++i) {
        sqlite3_bind_int64(remove, 1, rowids[i]);
        ok = StepOnce(remove) == SQLITE_DONE;
    }
    sqlite3_finalize(remove);
    ok = ok && Exec("COMMIT");
    if (!ok) Exec("ROLLBACK");
    log_.Warning("settings: " + std::string(ok ? "removed " : "skipped ") + EntryCount(rowids.size()) +
                 " that could not be read from " + path_.string());
}

void SqliteSettings::StartAfresh(const std::string& what, SettingsMap kept) {
    Close();
    const std::string aside = AsideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        values_ = std::move(kept);
        log_.Error("settings: " + path_.string() + " " + what + " and could not be moved aside (" +
                   ec.message() + "); settings will not be kept after this run");
        return;
    }
    // A journal left beside the old file would be replayed into the new one.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = path_.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside + suffix, ec);
    }
    std::filesystem::remove(path_.string() + "-shm", ec);

    std::string reason;
    SettingsRows fresh;
    if (Open(reason, fresh) != OpenResult::Ok) {
        Close();
        values_ = std::move(kept);
        log_.Error("settings: " + path_.string() + " " + what + "; moved it to " + aside +
                   " but could not start a fresh one (" + reason +
                   "); settings will not be kept after this run");
        return;
    }
    const std::size_t rescued = kept.Size();
    values_ = std::move(kept);
    const bool written = rescued == 0 || Rewrite();
    log_.Error("settings: " + path_.string() + " " + what + "; moved it to " + aside + " and started afresh" +
               (rescued != 0 ? " with the " + EntryCount(rescued) + " that could still be read" : ""));
    if (!written) WriteFailed("store the entries that could still be read");
}

void SqliteSettings::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteSettings::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteSettings::WriteRow(std::string_view key, const SettingValue& value) {
    sqlite3_bind_text(upsert_, 1, BindableText(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    switch (KindOf(value)) {
        case SettingKind::Int:
            sqlite3_bind_int(upsert_, 3, std::get<int>(value));
            break;
        case SettingKind::Float:
            sqlite3_bind_double(upsert_, 4, static_cast<double>(std::get<float>(value)));
            break;
        case SettingKind::String: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 5, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
    }
    return StepOnce(upsert_) == SQLITE_DONE;
}

bool SqliteSettings::DeleteRow(std::string_view key) {
    sqlite3_bind_text(delete_, 1, BindableText(key), static_cast<int>(key.size()), SQLITE_STATIC);
    return StepOnce(delete_) == SQLITE_DONE;
}

// Makes the file hold exactly what is in memory, in one transaction.
bool SqliteSettings::Rewrite() {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = StepOnce(deleteAll_) == SQLITE_DONE;
    values_.ForEach(
        [&](std::string_view key, const SettingValue& value) { ok = ok && WriteRow(key, value); });
    ok = ok && Exec("COMMIT");
    if (!ok) Exec("ROLLBACK");
    return ok;
}

void SqliteSettings::WriteFailed(std::string_view what) {
    if (unsynced_) return;  // already reported; one line per outage, not one per call
    unsynced_ = true;
    log_.Error("settings: could not " + std::string(what) + " in " + path_.string() + " (" +
               sqlite3_errmsg(db_) + "); keeping the values in memory and retrying on the next write");
}

void SqliteSettings::WriteSucceeded() {
    unsynced_ = false;
    log_.Message("settings: " + path_.string() + " is written again");
}

void SqliteSettings::Stored() {
    if (db_ != nullptr && !unsynced_ && afterWrite_) afterWrite_();
}

void SqliteSettings::Put(std::string_view key, SettingValue&& value) {
    if (db_ == nullptr) {
        values_.Put(key, std::move(value));
    } else if (unsynced_) {
        values_.Put(key, std::move(value));
        if (Rewrite()) WriteSucceeded();
    } else {
        const bool ok = WriteRow(key, value);
        values_.Put(key, std::move(value));
        if (!ok) WriteFailed("store \"" + std::string(key) + "\"");
    }
    Stored();
}

void SqliteSettings::Erase(std::string_view key) {
    if (db_ == nullptr) {
        values_.Erase(key);
    } else if (unsynced_) {
        values_.Erase(key);
        if (Rewrite()) WriteSucceeded();
    } else if (values_.Erase(key)) {
        if (!DeleteRow(key)) WriteFailed("delete \"" + std::string(key) + "\"");
    } else {
        return;  // nothing was there: nothing written
    }
    Stored();
}

void SqliteSettings::EraseAll() {
    values_.Clear();
    if (db_ == nullptr) return;
    if (unsynced_) {
        if (Rewrite()) WriteSucceeded();
    } else if (StepOnce(deleteAll_) != SQLITE_DONE) {
        WriteFailed("delete all settings");
    }
    Stored();
}

void SqliteSettings::Flush() {
    if (db_ != nullptr && unsynced_ && Rewrite()) {
        WriteSucceeded();
        Stored();
    }
}

}  // namespace zd
