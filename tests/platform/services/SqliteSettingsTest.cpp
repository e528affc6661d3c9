// What the SQLite store does beyond the shared rules: surviving a killed process,
// bad files, unusable paths and failing writes.
#include "platform/services/SqliteSettings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/services/SettingsPath.h"

namespace zd {
namespace {

std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("settings.db.corrupt-"))
            found.push_back(entry.path());
    }
    return found;
}

void SetNumbered(Settings& s, int i) {
    const std::string key = std::to_string(i);
    switch (i % 3) {
        case 0:
            s.SetInt("i" + key, i);
            break;
        case 1:
            s.SetFloat("f" + key, static_cast<float>(i) + 0.25f);
            break;
        default:
            s.SetString("s" + key, "value " + key);
            break;
    }
}

void ExpectNumbered(const Settings& s, int i) {
    const std::string key = std::to_string(i);
    switch (i % 3) {
        case 0:
            EXPECT_EQ(s.GetInt("i" + key, -1), i) << key;
            break;
        case 1:
            EXPECT_EQ(s.GetFloat("f" + key, -1.0f), static_cast<float>(i) + 0.25f) << key;
            break;
        default:
            EXPECT_EQ(s.GetString("s" + key), "value " + key) << key;
            break;
    }
}

// The child stores keys and dies by SIGKILL the moment its last call returned:
// no destructor, no close, no checkpoint. Everything must be in the file.
TEST(SqliteSettingsDurability, EveryCallThatReturnedSurvivesSigkillRightAfter) {
    test::TempDir dir;
    const auto path = dir / "settings.db";
    constexpr int kKeys = 300;

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NullLog log;
        SqliteSettings s(path, log);
        s.SetInt("doomed", 1);
        for (int i = 0; i < kKeys; ++i) SetNumbered(s, i);
        s.DeleteKey("doomed");
        s.SetInt("last", 42);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child did not die by SIGKILL";
    // The writes are still in the WAL, so reopening exercises recovery from it.
    EXPECT_TRUE(std::filesystem::exists(path.string() + "-wal"));

    CapturedLog log;
    SqliteSettings reopened(path, log);
    EXPECT_TRUE(log.Empty());
    for (int i = 0; i < kKeys; ++i) ExpectNumbered(reopened, i);
    EXPECT_FALSE(reopened.HasKey("doomed"));
    EXPECT_EQ(reopened.GetInt("last"), 42);
}

// The parent kills the child at an arbitrary point while it is writing; every key
// the child reported as set must be there.
TEST(SqliteSettingsDurability, EveryAcknowledgedKeySurvivesAKillFromOutside) {
    for (const int acknowledged : {1, 57, 400}) {
        test::TempDir dir;
        const auto path = dir / "settings.db";
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            NullLog log;
            SqliteSettings s(path, log);
            for (int i = 0; i < 100000; ++i) {
                SetNumbered(s, i);
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
            _exit(3);
        }
        close(pipeFds[1]);
        int last = -1;
        for (int got = 0; got < acknowledged;) {
            int i = 0;
            ASSERT_EQ(read(pipeFds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
            last = i;
            ++got;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended before it was killed";
        ASSERT_EQ(last, acknowledged - 1);

        CapturedLog log;
        SqliteSettings reopened(path, log);
        EXPECT_TRUE(log.Empty());
        for (int i = 0; i <= last; ++i) ExpectNumbered(reopened, i);
    }
}

std::string MakeDatabase(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return test::ReadFile(path);
}

TEST(SqliteSettingsRecovery, AFileThatIsNotOurDatabaseIsMovedAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"short text",
         [](const std::filesystem::path& p) { test::WriteFile(p, "this is not a database\n"); }},
        {"garbage pages",
         [](const std::filesystem::path& p) {
             std::string bytes(16384, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919u) >> 3);
             test::WriteFile(p, bytes);
         }},
        {"settings table of another shape",
         [](const std::filesystem::path& p) {
             MakeDatabase(
                 p, "CREATE TABLE settings (name TEXT, value BLOB); INSERT INTO settings VALUES ('a', 1);");
         }},
        {"another program's database",
         [](const std::filesystem::path& p) {
             MakeDatabase(p, "CREATE TABLE users (id INTEGER PRIMARY KEY);");
         }},
        {"truncated settings database",
         [](const std::filesystem::path& p) {
             {
                 NullLog quiet;
                 SqliteSettings s(p, quiet);
                 for (int i = 0; i < 2000; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto path = dir / "settings.db";
        c.make(path);
        const std::string before = test::ReadFile(path);

        CapturedLog log;
        {
            SqliteSettings s(path, log);
            EXPECT_TRUE(s.Persistent());
            EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
            EXPECT_EQ(log.CountContaining("moved it to"), 1u);
            EXPECT_FALSE(s.HasKey("a"));
            s.SetInt("works", 1);
        }
        const auto aside = AsideFiles(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::ReadFile(aside[0]), before) << "the bad file must be kept as it was";
        EXPECT_NE(log.Entries()[0].text.find(aside[0].string()), std::string::npos) << log.Entries()[0].text;

        CapturedLog again;
        SqliteSettings reopened(path, again);
        EXPECT_TRUE(again.Empty());
        EXPECT_EQ(reopened.GetInt("works"), 1);
    }
}

TEST(SqliteSettingsRecovery, APathThatCannotHoldAFileKeepsValuesInMemory) {
    test::TempDir dir;
    test::WriteFile(dir / "blocker", "a file where a folder should be");
    CapturedLog log;
    SqliteSettings s(dir / "blocker" / "settings.db", log);
    EXPECT_FALSE(s.Persistent());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
    s.SetInt("a", 3);
    s.DeleteAll();
    s.SetString("b", "kept");
    s.Save();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetString("b"), "kept");
    EXPECT_EQ(log.Entries().size(), 1u) << "one error at open, nothing per call";
    EXPECT_EQ(test::ReadFile(dir / "blocker"), "a file where a folder should be");
}

// Another connection holds the write lock, so our writes fail the way a full disk
// would: reported once, kept in memory, written when the file is usable again.
TEST(SqliteSettingsRecovery, FailedWritesAreKeptInMemoryAndWrittenLater) {
    test::TempDir dir;
    const auto path = dir / "settings.db";
    CapturedLog log;
    auto s = std::make_unique<SqliteSettings>(path, log);
    s->SetInt("before", 1);
    s->SetInt("deleted", 9);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    s->SetInt("during", 2);
    EXPECT_TRUE(s->Unsynced());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_EQ(log.CountContaining("\"during\""), 1u) << (log.Last() ? log.Last()->text : "");
    s->SetString("also", "x");
    s->DeleteKey("deleted");
    s->Save();
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u) << "one report per outage";
    EXPECT_EQ(s->GetInt("during"), 2);
    EXPECT_FALSE(s->HasKey("deleted"));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    s->Save();
    EXPECT_FALSE(s->Unsynced());

    // Reopened from the file alone (a second store, so that nothing in memory helps).
    CapturedLog again;
    SqliteSettings reopened(path, again);
    EXPECT_EQ(reopened.GetInt("before"), 1);
    EXPECT_EQ(reopened.GetInt("during"), 2);
    EXPECT_EQ(reopened.GetString("also"), "x");
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_TRUE(again.Empty());
}

TEST(SettingsPath, FollowsTheEnvironmentInOrder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/games/zd", "/xdg", "/home/u", "/games/zd/settings.db"},
        {"", "/xdg", "/home/u", "/xdg/zendrift/settings.db"},
        {nullptr, "/xdg", "/home/u", "/xdg/zendrift/settings.db"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/zendrift/settings.db"},
        {nullptr, "", "/home/u", "/home/u/.local/share/zendrift/settings.db"},
        {nullptr, nullptr, nullptr, "settings.db"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsPathFrom(c.dataDir, c.xdg, c.home), std::filesystem::path(c.want)) << c.want;
    }
}

TEST(SettingsPath, DefaultCreatesTheFolder) {
    test::TempDir dir;
    const auto folder = dir / "deep" / "data";
    const char* old = std::getenv("ZENDRIFT_DATA_DIR");
    const std::string saved = old != nullptr ? old : "";
    setenv("ZENDRIFT_DATA_DIR", folder.c_str(), 1);
    const auto path = DefaultSettingsPath();
    if (old != nullptr) {
        setenv("ZENDRIFT_DATA_DIR", saved.c_str(), 1);
    } else {
        unsetenv("ZENDRIFT_DATA_DIR");
    }
    EXPECT_EQ(path, folder / "settings.db");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace zd
