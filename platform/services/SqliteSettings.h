#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/Log.h"
#include "platform/services/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zd {

// Settings kept in an SQLite file, one row per key.
//
// Every Set and Delete is committed (WAL, synchronous=FULL) before it returns, so a
// process killed right after loses nothing it was told was stored. Reads come from
// a copy loaded when the file is opened.
//
// Nothing here throws or crashes on a bad file: a file that is not a settings
// database (garbage, another schema, a damaged one) is renamed to
// "<name>.corrupt-<UTC time>" and a fresh one started; a file that cannot be opened
// at all leaves the values in memory only. A write that fails keeps the new value
// in memory and is retried on the next write or Save(). Each of these is logged.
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

  protected:
    const SettingValue* Find(std::string_view key) const override { return values_.Find(key); }
    void Put(std::string_view key, SettingValue&& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void Flush() override;

  private:
    enum class OpenResult { Ok, NotSettings, Unavailable };

    OpenResult Open(std::string& reason);
    OpenResult CheckSchema(std::string& reason);
    bool Load(std::string& reason);
    bool MoveAside(const std::string& reason);
    void Close();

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
};

}  // namespace zd
