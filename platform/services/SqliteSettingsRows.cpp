#include "platform/services/SqliteSettingsRows.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <string_view>

namespace zd {

namespace {

constexpr const char* kSelectFrom =
    "SELECT rowid, key, kind, int_value, real_value, text_value FROM settings WHERE rowid >= ?1 ORDER BY "
    "rowid";

enum Column { kRowid, kKey, kKind, kInt, kReal, kText };

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// The value of the current row, or nothing when the row is not one we can read.
std::optional<SettingValue> DecodeValue(sqlite3_stmt* stmt) {
    const int kind = sqlite3_column_int(stmt, kKind);
    if (sqlite3_column_type(stmt, kKind) != SQLITE_INTEGER || kind < 0 || kind > 2) return std::nullopt;
    const int valueType = sqlite3_column_type(stmt, kInt + kind);
    switch (static_cast<SettingKind>(kind)) {
        case SettingKind::Int: {
            const std::int64_t v = sqlite3_column_int64(stmt, kInt);
            if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max())
                return std::nullopt;
            return SettingValue(std::in_place_index<0>, static_cast<int>(v));
        }
        case SettingKind::Float:
            // SQLite stores a NaN as NULL; nothing else writes NULL here.
            if (valueType == SQLITE_NULL)
                return SettingValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN());
            if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return std::nullopt;
            return SettingValue(std::in_place_index<1>,
                                static_cast<float>(sqlite3_column_double(stmt, kReal)));
        case SettingKind::String:
            if (valueType != SQLITE_TEXT) return std::nullopt;
            return SettingValue(std::in_place_index<2>, ColumnText(stmt, kText));
    }
    return std::nullopt;
}

// b - a for a <= b, without overflow.
std::uint64_t Gap(std::int64_t a, std::int64_t b) {
    return static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

class Scan {
  public:
    Scan(sqlite3* db, SettingsRows& rows) : db_(db), rows_(rows) {
        prepared_ = sqlite3_prepare_v2(db, kSelectFrom, -1, &stmt_, nullptr);
    }
    ~Scan() { sqlite3_finalize(stmt_); }
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // Reads rows from rowid `from` on until the end (true) or a failing read
    // (false, `from` left at the first row not read).
    bool ReadFrom(std::int64_t& from) {
        if (prepared_ != SQLITE_OK) return Failed(prepared_);
        sqlite3_reset(stmt_);
        sqlite3_bind_int64(stmt_, 1, from);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            const std::int64_t rowid = sqlite3_column_int64(stmt_, kRowid);
            Take(rowid);
            if (rowid == std::numeric_limits<std::int64_t>::max()) return true;
            from = rowid + 1;
        }
        return rc == SQLITE_DONE || Failed(rc);
    }

    // Whether a scan starting at `from` gets past its first step.
    bool Readable(std::int64_t from) {
        if (prepared_ != SQLITE_OK) return false;
        sqlite3_reset(stmt_);
        sqlite3_bind_int64(stmt_, 1, from);
        const int rc = sqlite3_step(stmt_);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

  private:
    void Take(std::int64_t rowid) {
        std::optional<SettingValue> value;
        if (sqlite3_column_type(stmt_, kKey) == SQLITE_TEXT) value = DecodeValue(stmt_);
        if (value) {
            rows_.values.Put(ColumnText(stmt_, kKey), std::move(*value));
        } else {
            rows_.unreadable.push_back(rowid);
        }
    }
    bool Failed(int rc) {
        rows_.errorCode = sqlite3_extended_errcode(db_);
        if (rows_.errorCode == SQLITE_OK) rows_.errorCode = rc;
        rows_.error = sqlite3_errmsg(db_);
        return false;
    }

    sqlite3* db_;
    SettingsRows& rows_;
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_ = SQLITE_OK;
};

}  // namespace

SettingsRows ReadSettingsRows(sqlite3* db, bool skipDamage) {
    SettingsRows rows;
    Scan scan(db, rows);
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    while (!scan.ReadFrom(from)) {
        if (!skipDamage) return rows;
        // `from` lies in a damaged stretch. Find a readable start past it by
        // doubling the step, then the lowest one by halving the gap.
        ++rows.skippedStretches;
        std::int64_t bad = from;
        std::int64_t good = bad;
        for (std::int64_t step = 1; good == bad; step = step > kLast / 2 ? kLast : step * 2) {
            const std::int64_t probe =
                Gap(bad, kLast) > static_cast<std::uint64_t>(step) ? bad + step : kLast;
            if (scan.Readable(probe)) {
                good = probe;
            } else if (probe == kLast) {
                return rows;  // nothing past the damage can be read
            } else {
                bad = good = probe;
            }
        }
        while (Gap(bad, good) > 1) {
            const std::int64_t mid = bad + static_cast<std::int64_t>(Gap(bad, good) / 2);
            (scan.Readable(mid) ? good : bad) = mid;
        }
        from = good;
    }
    return rows;
}

}  // namespace zd
