#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/SettingValue.h"

struct sqlite3;

namespace zd {

// The rows of a settings file's `settings` table as values.
struct SettingsRows {
    SettingsMap values;  // every row with a text key and a value of its kind
    std::vector<std::int64_t>
        unreadable;            // rowids of rows that are not (a key that is not text, a bad kind or value)
    int skippedStretches = 0;  // damaged stretches of the table stepped over (with `skipDamage`)
    int errorCode = 0;         // SQLite's extended code of the read that failed; 0 when none did
    std::string error;         // its message
};

// Reads the table in rowid order, so that when a damaged file holds a key twice
// the row written last wins. Without `skipDamage` the first read that fails
// ends the scan (errorCode tells why, `values` is then incomplete). With it, a
// damaged stretch is stepped over: the scan resumes at the lowest rowid past
// it that can be read, so every row outside damaged pages comes back.
SettingsRows ReadSettingsRows(sqlite3* db, bool skipDamage);

}  // namespace zd
