#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/SqliteSettingsRows.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

// Settings kept in an SQLite file, one row per key.
//
// Every Set and Delete is committed (WAL, synchronous=FULL) before it returns, so a
// process killed right after loses nothing it was told was stored. Reads come from
// a copy loaded when the file is opened.
//
// Nothing here throws or crashes on a bad file. Opening runs SQLite's full
// integrity check and proves that a write would succeed (one that is rolled
// back), then:
//   - a damaged file (bad pages, an index that disagrees with its table, a header
//     this SQLite cannot read or write) has every row that can still be read with
//     a sound key copied out, is renamed to "<name>.corrupt-<UTC time>", and a
//     fresh file is started holding the copied rows;
//   - a file that is not a settings database (another program's, another shape)
//     is renamed the same way and a fresh one started;
//   - a file that the permissions (or a read-only file system) keep from being
//     written is left as it is: its values are read and used, and what is set
//     during the run lasts only as long as this object;
//   - a file that cannot be opened at all (a missing folder, a disk error, another
//     process holding it) is left alone and the values live in memory only.
// Rows that cannot be read (a key that is not text, a value of the wrong kind)
// are removed with a warning. A write that fails keeps the new value in memory
// and is retried on the next write or Save(). Each of these is logged.
class SqliteSettings final : public Settings {
  public:
    SqliteSettings(std::filesystem::path path, Log& log);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // False when no file could be opened: values then last only as long as this object.
    bool Persistent() const { return db_ != nullptr; }
    // True while an earlier write failed and the file lags the values in memory.
    bool Unsynced() const { return unsynced_; }
    // Called after every write that reached the file (a Set, a Delete, a
    // DeleteAll, a Save that caught up): where the file lives in a store of
    // its own (the browser's), that store is brought up to date there.
    void SetAfterWrite(std::function<void()> afterWrite) { afterWrite_ = std::move(afterWrite); }

  protected:
    const SettingValue* Find(std::string_view key) const override { return values_.Find(key); }
    void Put(std::string_view key, SettingValue&& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void Flush() override;
    void Each(const Visitor& visit) const override { values_.ForEach(visit); }

  private:
    enum class OpenResult { Ok, Damaged, NotSettings, ReadOnly, Unavailable };
    enum class Schema { Ours, Empty, Other, Foreign, Failed };

    // Opens the file for writing, or finds why not. `rows` holds the values read
    // for Ok and ReadOnly, and what could be rescued for Damaged.
    OpenResult Open(std::string& reason, SettingsRows& rows);
    OpenResult OpenReadOnly(std::string& reason, SettingsRows& rows);
    // SQLITE_OK, or the code of the failure with `damage` saying what it is.
    int CheckIntegrity(std::string& damage);
    Schema ReadSchema();
    int ProbeWrite(std::string& message);
    void RemoveUnreadable(const std::vector<std::int64_t>& rowids);
    // Moves the file aside and starts a fresh one holding `kept`.
    void StartAfresh(const std::string& what, SettingsMap kept);
    void Close();

    void Stored();
    bool Exec(const char* sql);
    bool WriteRow(std::string_view key, const SettingValue& value);
    bool DeleteRow(std::string_view key);
    bool Rewrite();
    void WriteFailed(std::string_view what);
    void WriteSucceeded();

    std::filesystem::path path_;
    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    SettingsMap values_;
    bool unsynced_ = false;
    std::function<void()> afterWrite_;  // SetAfterWrite's; empty: nothing
};

}  // namespace zd
