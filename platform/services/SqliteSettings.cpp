#include "platform/services/SqliteSettings.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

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

// SQLite's own codes for "this file is not a database" and "this database is damaged";
// every other failure (permissions, I/O, locks) leaves the file alone.
bool MeansNotSettings(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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

}  // namespace

SqliteSettings::SqliteSettings(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {
    std::string reason;
    OpenResult result = Open(reason);
    if (result == OpenResult::NotSettings && MoveAside(reason)) {
        result = Open(reason);
        if (result != OpenResult::Ok) {
            log_.Error("settings: could not start a fresh " + path_.string() + " (" + reason +
                       "); settings will not be kept after this run");
        }
    } else if (result == OpenResult::Unavailable) {
        log_.Error("settings: cannot open " + path_.string() + " (" + reason +
                   "); settings will not be kept after this run");
    }
}

SqliteSettings::~SqliteSettings() {
    Flush();
    Close();
}

SqliteSettings::OpenResult SqliteSettings::Open(std::string& reason) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    auto fail = [&](int code) {
        reason = sqlite3_errmsg(db_);
        Close();
        return MeansNotSettings(code) ? OpenResult::NotSettings : OpenResult::Unavailable;
    };

    // quick_check reads every page: garbage fails here with SQLITE_NOTADB, damage
    // inside a real database shows as a result row other than "ok".
    sqlite3_stmt* stmt = nullptr;
    int step = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (step == SQLITE_OK) step = sqlite3_step(stmt);
    if (step == SQLITE_ROW && ColumnText(stmt, 0) != "ok") {
        reason = "damaged: " + std::string(ColumnText(stmt, 0));
        sqlite3_finalize(stmt);
        Close();
        return OpenResult::NotSettings;
    }
    sqlite3_finalize(stmt);
    if (step != SQLITE_ROW) return fail(step);

    if (const OpenResult schema = CheckSchema(reason); schema != OpenResult::Ok) {
        Close();
        return schema;
    }

    // WAL keeps a commit to one appended, synced frame; FULL syncs the WAL on every
    // commit, which is what makes each call durable even against power loss.
    stmt = nullptr;
    step = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (step == SQLITE_OK) step = sqlite3_step(stmt);
    if (step == SQLITE_ROW && ColumnText(stmt, 0) != "wal") {
        log_.Warning("settings: " + path_.string() + " cannot use WAL (journal mode " +
                     std::string(ColumnText(stmt, 0)) + "); writes stay durable but slower");
    }
    sqlite3_finalize(stmt);
    if (step != SQLITE_ROW) return fail(step);
    if (!Exec("PRAGMA synchronous=FULL")) return fail(sqlite3_extended_errcode(db_));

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
    if (prepared != SQLITE_OK) return fail(prepared);

    if (!Load(reason)) {
        const int code = sqlite3_extended_errcode(db_);
        Close();
        return MeansNotSettings(code) ? OpenResult::NotSettings : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

SqliteSettings::OpenResult SqliteSettings::CheckSchema(std::string& reason) {
    auto failed = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return MeansNotSettings(rc) ? OpenResult::NotSettings : OpenResult::Unavailable;
    };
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
    if (rc != SQLITE_DONE) return failed(rc);
    if (count != 0) {
        if (count == kColumns.size() && matches) return OpenResult::Ok;
        reason = "the settings table has other columns";
        return OpenResult::NotSettings;
    }

    // No table yet: a new file, unless the file belongs to something else.
    stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const int objects = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return failed(rc);
    if (objects != 0) {
        reason = "it holds other tables and no settings";
        return OpenResult::NotSettings;
    }
    if (!Exec(kCreateTable)) return failed(sqlite3_extended_errcode(db_));
    return OpenResult::Ok;
}

bool SqliteSettings::Load(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, int_value, real_value, text_value FROM settings", -1,
                                &stmt, nullptr);
    int skipped = 0;
    values_.Clear();
    while ((rc = NextRow(stmt, rc)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        const std::string_view key = ColumnText(stmt, 0);
        const int kind = sqlite3_column_int(stmt, 1);
        // The value sits in column 2 + kind; a kind out of range reads as a NULL value.
        const int valueType = kind >= 0 && kind <= 2 ? sqlite3_column_type(stmt, 2 + kind) : SQLITE_NULL;
        switch (kind) {
            case static_cast<int>(SettingKind::Int): {
                const std::int64_t v = sqlite3_column_int64(stmt, 2);
                if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                    v > std::numeric_limits<int>::max()) {
                    ++skipped;
                    break;
                }
                values_.Put(key, SettingValue(std::in_place_index<0>, static_cast<int>(v)));
                break;
            }
            case static_cast<int>(SettingKind::Float):
                // SQLite stores a NaN as NULL; nothing else writes NULL here.
                if (valueType == SQLITE_NULL) {
                    values_.Put(
                        key, SettingValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN()));
                } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                    values_.Put(key, SettingValue(std::in_place_index<1>,
                                                  static_cast<float>(sqlite3_column_double(stmt, 3))));
                } else {
                    ++skipped;
                }
                break;
            case static_cast<int>(SettingKind::String):
                if (valueType != SQLITE_TEXT) {
                    ++skipped;
                    break;
                }
                values_.Put(key, SettingValue(std::in_place_index<2>, ColumnText(stmt, 4)));
                break;
            default:
                ++skipped;
                break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        values_.Clear();
        return false;
    }
    if (skipped != 0) {
        log_.Warning("settings: skipped " + std::to_string(skipped) + " unreadable entries in " +
                     path_.string());
    }
    return true;
}

bool SqliteSettings::MoveAside(const std::string& reason) {
    Close();
    const std::string aside = AsideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        log_.Error("settings: " + path_.string() + " is not a settings database (" + reason +
                   ") and could not be moved aside (" + ec.message() +
                   "); settings will not be kept after this run");
        return false;
    }
    // A journal left beside the old file would be replayed into the new one.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = path_.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside + suffix, ec);
    }
    std::filesystem::remove(path_.string() + "-shm", ec);
    log_.Error("settings: " + path_.string() + " is not a settings database (" + reason + "); moved it to " +
               aside + " and started afresh");
    return true;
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
}

void SqliteSettings::Erase(std::string_view key) {
    if (db_ == nullptr) {
        values_.Erase(key);
    } else if (unsynced_) {
        values_.Erase(key);
        if (Rewrite()) WriteSucceeded();
    } else if (values_.Erase(key)) {
        if (!DeleteRow(key)) WriteFailed("delete \"" + std::string(key) + "\"");
    }
}

void SqliteSettings::EraseAll() {
    values_.Clear();
    if (db_ == nullptr) return;
    if (unsynced_) {
        if (Rewrite()) WriteSucceeded();
    } else if (StepOnce(deleteAll_) != SQLITE_DONE) {
        WriteFailed("delete all settings");
    }
}

void SqliteSettings::Flush() {
    if (db_ != nullptr && unsynced_ && Rewrite()) WriteSucceeded();
}

}  // namespace zd
