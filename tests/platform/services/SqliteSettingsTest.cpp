// What the SQLite store does beyond the shared rules: surviving a killed process,
// bad files, unusable paths and failing writes.
#include "platform/services/SqliteSettings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/services/SettingsPath.h"

namespace zd {
namespace {

// Puts the SQLite store through killed processes, damaged files, lost permissions and a locked
// database, and judges it by the values it returns, its log and the files on disk. Most tests
// prepare a file in a temporary directory, open a store on it with a capturing log, and then open
// it again to see that the outcome was written and the next start is quiet. Numbered keys derive
// from their index alone, so one process can write them and another can check them. Forked
// children leave by a signal or _exit, so they do not run on into the rest of the test program.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Only the prefix is compared, so the rest of the name is free; settings.db itself and its
        // -wal file do not match.
        if (entry.path().filename().string().starts_with("settings.db.corrupt-"))
            found.push_back(entry.path());
    }
    return found;
}

// The index picks the type by its remainder: 3 gives int "i3" = 3, 4 gives float "f4" = 4.25, 5
// gives string "s5" = "value 5". The quarter is exact in a float for the indices used here, so the
// check can compare for equality.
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

// Must mirror SetNumbered. The default of -1 cannot equal a stored number, since the indices start
// at 0, so an absent key fails.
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

    // The fork comes before any store is opened, because a SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NullLog log;
        SqliteSettings s(path, log);
        // Set first and deleted near the end, so that a deletion has to survive the kill as well
        // as the sets.
        s.SetInt("doomed", 1);
        for (int i = 0; i < kKeys; ++i) SetNumbered(s, i);
        s.DeleteKey("doomed");
        s.SetInt("last", 42);
        raise(SIGKILL);
        // Reached only if raise fails; the parent then sees a normal exit and the WIFSIGNALED
        // check stops the test.
        _exit(1);
    }
    int status = 0;
    // The child must be gone before the file is reopened, so that its locks are released.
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
    // Three kill points, from the very first key to a few hundred, each in a fresh directory.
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
                // The index is sent only after the set returned, so receiving i proves that key i
                // was acknowledged. A write this small to a pipe is atomic, so the parent does not
                // see half a number.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
            _exit(3);
        }
        // With the parent's copy of the write end closed, a child that dies early gives end of
        // file below instead of a read that waits forever.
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
        // Indices start at 0, so after 57 reads the last one is 56.
        ASSERT_EQ(last, acknowledged - 1);

        CapturedLog log;
        SqliteSettings reopened(path, log);
        EXPECT_TRUE(log.Empty());
        // Keys beyond `last` may or may not have reached the file, as the child went on writing
        // until the kill, so they are not checked.
        for (int i = 0; i <= last; ++i) ExpectNumbered(reopened, i);
    }
}

// Opening creates the file if there is none. The bytes are read after the close, so they show the
// file at rest.
std::string MakeDatabase(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return test::ReadFile(path);
}

TEST(SqliteSettingsRecovery, AFileThatIsNotOurDatabaseIsMovedAsideAndAFreshOneStarted) {
    // `make` is a plain function pointer, so the lambdas below cannot capture anything and receive
    // the path as an argument.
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
             // A fixed formula gives the same garbage on every run. The first byte comes out as 0,
             // so the file does not begin with SQLite's header text.
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919u) >> 3);
             test::WriteFile(p, bytes);
         }},
        {"settings table of another shape",
         [](const std::filesystem::path& p) {
             // A valid database whose table has the right name but other columns. Its row 'a' is
             // there for the HasKey check below, which expects nothing to be taken over from it.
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
                 // A real store writes this file and closes at the end of the block, before the
                 // cut. With 2000 values of 100 bytes the data spans many pages, so halving the
                 // file removes pages that the remaining ones refer to.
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
        // Taken before the store touches the file, for the comparison with the copy moved aside.
        const std::string before = test::ReadFile(path);

        CapturedLog log;
        {
            // The block closes the store before the directory is listed and the file opened again.
            SqliteSettings s(path, log);
            EXPECT_TRUE(s.Persistent());
            EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
            EXPECT_EQ(log.CountContaining("moved it to"), 1u);
            EXPECT_FALSE(s.HasKey("a"));
            s.SetInt("works", 1);
        }
        const auto aside = AsideFiles(dir.Path());
        // An assertion, because the lines after it index the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::ReadFile(aside[0]), before) << "the bad file must be kept as it was";
        // The log entry has to name the place the file went to, so that it can be found.
        EXPECT_NE(log.Entries()[0].text.find(aside[0].string()), std::string::npos) << log.Entries()[0].text;

        CapturedLog again;
        SqliteSettings reopened(path, again);
        EXPECT_TRUE(again.Empty());
        EXPECT_EQ(reopened.GetInt("works"), 1);
    }
}

// The DELETE journal keeps the whole fixture in one file, so edits to its bytes miss nothing in a
// WAL. In the rows built on it, kind 0 goes with int_value, 1 with real_value and 2 with
// text_value. real_value has no declared type, so SQLite stores what it is given unconverted.
constexpr const char* kSettingsTable =
    "PRAGMA journal_mode=DELETE; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
    "NULL, "
    "int_value INTEGER, real_value, text_value TEXT);";

// The number in the first row of `sql`'s answer.
long long QueryNumber(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A statement that failed to prepare is null; stepping it reports misuse and finalizing it
    // does nothing, so that case also ends in -1.
    const long long n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

// `page` (from 1) of a file of 4096-byte pages with every `from` in it made `to`.
void RewritePage(const std::filesystem::path& path, long long page, const std::string& from,
                 const std::string& to) {
    std::string bytes = test::ReadFile(path);
    // Pages count from 1, so page 3 starts at byte 8192 and ends before 12288. `from` and `to`
    // must have the same length, or everything behind the match would shift and the page layout
    // would break.
    const std::size_t begin = static_cast<std::size_t>(page - 1) * 4096;
    for (std::size_t at = bytes.find(from, begin); at != std::string::npos && at < begin + 4096;
         at = bytes.find(from, at + 1))
        bytes.replace(at, from.size(), to);
    test::WriteFile(path, bytes);
}

bool AllOneLine(const CapturedLog& log) {
    for (const auto& e : log.Entries())
        if (e.text.find('\n') != std::string::npos) return false;
    return true;
}

// The key index says "fuzz" where the table holds "coin": a quick check passes
// it, and a write of "fuzz" would land on the row of "coin".
TEST(SqliteSettingsRecovery, AnIndexThatDisagreesWithItsTableIsDamageAndTheRowsAreRescued) {
    test::TempDir dir;
    const auto path = dir / "settings.db";
    MakeDatabase(
        path, (std::string(kSettingsTable) + "INSERT INTO settings VALUES ('coin', 0, 1725840, NULL, NULL);"
                                             "INSERT INTO settings VALUES ('Best Score', 0, 900, NULL, NULL);"
                                             "INSERT INTO settings VALUES ('Musicsave', 1, NULL, 0.5, NULL);")
                  .c_str());
    // SQLite creates this index itself for the TEXT primary key and keeps it in pages apart from
    // the table's. With three short rows the whole index fits in its root page, so changing that
    // page changes the index and leaves the table alone.
    const long long indexPage =
        QueryNumber(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_settings_1'");
    // Page 1 holds the schema, and QueryNumber gives -1 when there is no such index; both would
    // make the edit below hit the wrong bytes.
    ASSERT_GT(indexPage, 1);
    RewritePage(path, indexPage, "coin", "fuzz");
    ASSERT_EQ(QueryNumber(path, "SELECT count(*) FROM pragma_quick_check WHERE quick_check = 'ok'"), 1)
        << "the fixture must be damage a quick check does not see";
    const std::string damaged = test::ReadFile(path);

    CapturedLog log;
    {
        SqliteSettings s(path, log);
        EXPECT_TRUE(s.Persistent());
        ASSERT_EQ(log.CountAt(LogLevel::Error), 1u);
        EXPECT_EQ(log.CountContaining("is damaged"), 1u) << log.Entries()[0].text;
        EXPECT_EQ(log.CountContaining("moved it to"), 1u);
        EXPECT_EQ(log.CountContaining("with the 3 entries that could still be read"), 1u);
        // The value must come from the table row, as the damaged index no longer has this key.
        EXPECT_EQ(s.GetInt("coin"), 1725840);
        s.SetInt("fuzz", 7);
        s.SetInt("coin", 1725850);
    }
    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadFile(aside[0]), damaged);

    CapturedLog again;
    SqliteSettings reopened(path, again);
    EXPECT_TRUE(again.Empty()) << again.Entries()[0].text;
    EXPECT_EQ(reopened.GetInt("coin"), 1725850);
    EXPECT_EQ(reopened.GetInt("fuzz"), 7);
    EXPECT_EQ(reopened.GetInt("Best Score"), 900);
    EXPECT_EQ(reopened.GetFloat("Musicsave"), 0.5f);
    // A single row shows that the second set of "coin" updated the rescued row through a sound
    // index and did not add another beside it.
    EXPECT_EQ(QueryNumber(path, "SELECT count(*) FROM settings WHERE key = 'coin'"), 1);
}

// Every row outside a page that is garbage comes back, before and after it,
// and the integrity report stays on one log line.
TEST(SqliteSettingsRecovery, AGarbagePageLosesOnlyItsOwnRows) {
    test::TempDir dir;
    const auto path = dir / "settings.db";
    constexpr int kRows = 600;
    // One transaction around the inserts spares a sync to disk per row.
    std::string sql = std::string(kSettingsTable) + "BEGIN;";
    for (int i = 0; i < kRows; ++i) {
        // Starting at 1000 gives all keys four digits, so the rows have equal size and no key is
        // the beginning of another.
        const std::string n = std::to_string(1000 + i);
        sql += "INSERT INTO settings VALUES ('key" + n + "', 2, NULL, NULL, 'value of " + n + " " +
               std::string(60, 'x') + "');";
    }
    MakeDatabase(path, (sql + "COMMIT;").c_str());
    // The table page holding the middle row's value (the key index holds keys only).
    const std::string bytes = test::ReadFile(path);
    const std::size_t at = bytes.find("value of 1300");
    ASSERT_NE(at, std::string::npos);
    // Integer division finds the page: offset 100000 lies in page 100000 / 4096 + 1 = 25, which
    // covers bytes 98304 to 102399.
    const long long page = static_cast<long long>(at / 4096) + 1;
    std::string damaged = bytes;
    // The whole page is overwritten, its header and cell pointers included, so none of its rows
    // can be located any more.
    for (std::size_t i = static_cast<std::size_t>(page - 1) * 4096; i < static_cast<std::size_t>(page) * 4096;
         ++i)
        damaged[i] = static_cast<char>(0x5a ^ (i * 31));
    test::WriteFile(path, damaged);

    CapturedLog log;
    SqliteSettings s(path, log);
    ASSERT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_EQ(log.CountContaining("is damaged"), 1u) << log.Entries()[0].text;
    EXPECT_TRUE(AllOneLine(log)) << log.Entries()[0].text;
    int rescued = 0;
    for (int i = 0; i < kRows; ++i) rescued += s.HasKey("key" + std::to_string(1000 + i)) ? 1 : 0;
    // The middle row sat on the ruined page; the first and last rows stand for the pages before
    // and after it.
    EXPECT_FALSE(s.HasKey("key1300"));
    EXPECT_TRUE(s.HasKey("key1000"));
    EXPECT_TRUE(s.HasKey("key1599"));
    // A row takes a little over 90 bytes, so a page holds some 43 of them. The bound of 60 leaves
    // room for that and still fails if a second full page is lost.
    EXPECT_GT(rescued, kRows - 60) << "only the rows of one page may be lost";
    EXPECT_LT(rescued, kRows);
    EXPECT_EQ(s.GetString("key1599").substr(0, 13), "value of 1599");
}

// One byte of the header makes the file unreadable (schema format 5) or
// unwritable (write version 3 or more). Either way the run's progress must
// reach a file, and what can be read is kept.
TEST(SqliteSettingsRecovery, AHeaderThatRefusesReadsOrWritesIsMovedAsideAndProgressKept) {
    // `offset` and `value` give the one header byte to change; `readable` says whether SQLite can
    // still read the rows, and so whether the old coins are expected back.
    struct Case {
        const char* name;
        std::size_t offset;
        char value;
        bool readable;
    };
    // The schema format is a four-byte big-endian number at offset 44, so byte 47 is its low byte,
    // and SQLite knows formats up to 4. Byte 18 is the write version, and a value above 2 makes
    // SQLite treat the file as read-only.
    const Case cases[] = {
        {"schema format 5", 47, 5, false},
        {"write version 3", 18, 3, true},
        {"write version 200", 18, static_cast<char>(200), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto path = dir / "settings.db";
        std::string bytes = MakeDatabase(
            path, (std::string(kSettingsTable) + "INSERT INTO settings VALUES ('coin', 0, 500, NULL, NULL);")
                      .c_str());
        bytes[c.offset] = c.value;
        test::WriteFile(path, bytes);

        // The first run meets the changed header, the second opens what the first one left. The
        // store is closed at the end of each pass.
        for (int run = 1; run <= 2; ++run) {
            CapturedLog log;
            SqliteSettings s(path, log);
            EXPECT_TRUE(s.Persistent());
            if (run == 1) {
                EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
                EXPECT_EQ(log.CountContaining("moved it to"), 1u) << (log.Last() ? log.Last()->text : "");
                EXPECT_EQ(s.GetInt("coin"), c.readable ? 500 : 0);
            } else {
                EXPECT_TRUE(log.Empty()) << log.Entries()[0].text;
                EXPECT_EQ(s.GetInt("coin"), (c.readable ? 500 : 0) + 25) << "the first run's coins were lost";
            }
            // The first run adds 25 coins, so the second expects 500 + 25 = 525, or 0 + 25 = 25
            // where nothing could be read. The second run writes the same sum again, which still
            // exercises a write.
            s.SetInt("coin", s.GetInt("coin") + (run == 1 ? 25 : 0));
            EXPECT_FALSE(s.Unsynced());
        }
        // Still one copy after two runs, so the second start moved nothing.
        EXPECT_EQ(AsideFiles(dir.Path()).size(), 1u);
    }
}

// Rows a settings file may hold but the game cannot read are removed once,
// with a warning, instead of being warned about at every start.
TEST(SqliteSettingsRecovery, UnreadableRowsAreRemovedOnce) {
    test::TempDir dir;
    const auto path = dir / "settings.db";
    // SQLite's loose column types accept all five rows, but only 'coin' is usable. The others have
    // an unknown kind, text where a number belongs, a number beyond the range of int, and a blob
    // as the key.
    MakeDatabase(path, (std::string(kSettingsTable) +
                        "INSERT INTO settings VALUES ('coin', 0, 12, NULL, NULL);"
                        "INSERT INTO settings VALUES ('kind 9', 9, 1, NULL, NULL);"
                        "INSERT INTO settings VALUES ('int as text', 0, 'twelve', NULL, NULL);"
                        "INSERT INTO settings VALUES ('too big', 0, 9999999999, NULL, NULL);"
                        "INSERT INTO settings VALUES (x'6b6579', 0, 1, NULL, NULL);")
                           .c_str());
    {
        CapturedLog log;
        SqliteSettings s(path, log);
        // The file itself is sound, so the removal must not be reported as an error.
        EXPECT_EQ(log.CountAt(LogLevel::Error), 0u);
        EXPECT_EQ(log.Count("settings: removed 4 entries that could not be read from " + path.string()), 1u)
            << (log.Last() ? log.Last()->text : "");
        EXPECT_EQ(s.GetInt("coin"), 12);
    }
    CapturedLog again;
    SqliteSettings s(path, again);
    EXPECT_TRUE(again.Empty()) << again.Entries()[0].text;
    EXPECT_EQ(s.GetInt("coin"), 12);
    // Counted in the file itself, which shows that the four rows were deleted and not merely
    // skipped on loading.
    EXPECT_EQ(QueryNumber(path, "SELECT count(*) FROM settings"), 1);
}

// What a store opened by a user who may not write the file reports, from a
// child process (which drops root first, since root may write any file).
struct ReaderRun {
    // The initial values are ones the test rejects, so a reader that failed cannot pass for a good
    // run.
    bool persistent = true;
    int coinRead = -1;
    int coinAfterSet = -1;
    std::size_t errors = 0;
    std::string log;
};

// The child sends one line of four numbers, such as "0 40 41 1" for persistent, coins read, coins
// after the set and errors, followed by its log texts. The parent parses that line and keeps the
// rest as the log.
ReaderRun OpenAsReader(const std::filesystem::path& path) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group has to go first: once the user is no longer root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        CapturedLog log;
        SqliteSettings s(path, log);
        const int read = s.GetInt("coin");
        s.SetInt("coin", read + 1);
        std::string out = std::to_string(s.Persistent()) + " " + std::to_string(read) + " " +
                          std::to_string(s.GetInt("coin")) + " " +
                          std::to_string(log.CountAt(LogLevel::Error)) + "\n";
        for (const auto& e : log.Entries()) out += e.text + "\n";
        if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(91);
        // Ends the child at once, without running destructors or returning into the test.
        _exit(0);
    }
    // While the parent held this end open, the read loop below would not reach end of file.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting for the child. In the other order a child whose output
    // filled the pipe would block, and both would wait for each other.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ReaderRun run;
    int persistent = 1;
    // A child that exited with an error or sent fewer than four numbers puts its raw output in the
    // log, which the test's messages then show.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%d %d %d %zu", &persistent, &run.coinRead, &run.coinAfterSet,
                    &run.errors) != 4)
        run.log = "the reader failed: " + text;
    else
        run.log = text.substr(text.find('\n') + 1);
    run.persistent = persistent != 0;
    return run;
}

// A file the player's permissions keep from being written is no damage: it is
// read, used for the run, reported, and left exactly as it was.
TEST(SqliteSettingsRecovery, AFileThePermissionsMakeReadOnlyIsUsedForTheRunAndKept) {
    // In the writable folder the file could be renamed, so that case shows the store chooses not
    // to move it aside. In the read-only folder SQLite cannot create its companion files either.
    for (const auto folderMode : {std::filesystem::perms(0777), std::filesystem::perms(0555)}) {
        SCOPED_TRACE(folderMode == std::filesystem::perms(0777) ? "folder writable" : "folder read-only");
        test::TempDir dir;
        // The child may run as another user and needs to pass through this directory to reach the
        // file.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));
        const auto folder = dir / "data";
        std::filesystem::create_directory(folder);
        const auto path = folder / "settings.db";
        {
            NullLog quiet;
            SqliteSettings s(path, quiet);
            s.SetInt("coin", 40);
        }
        const std::string before = test::ReadFile(path);
        std::filesystem::permissions(path, std::filesystem::perms(0444));
        std::filesystem::permissions(folder, folderMode);

        const ReaderRun run = OpenAsReader(path);
        // Restored before the checks, so that the directory can be cleaned up whatever they find.
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
        EXPECT_FALSE(run.persistent);
        EXPECT_EQ(run.coinRead, 40) << run.log;
        // The new value lives in memory for the run, while the comparison of the bytes below shows
        // that it did not reach the file.
        EXPECT_EQ(run.coinAfterSet, 41);
        EXPECT_EQ(run.errors, 1u) << run.log;
        EXPECT_NE(run.log.find("is read-only"), std::string::npos) << run.log;
        EXPECT_EQ(test::ReadFile(path), before);
        EXPECT_TRUE(AsideFiles(folder).empty());
    }
}

TEST(SqliteSettingsRecovery, APathThatCannotHoldAFileKeepsValuesInMemory) {
    test::TempDir dir;
    // An ordinary file in the place of the parent folder makes the path impossible to create, even
    // for root.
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
    // IMMEDIATE takes the write lock right away; a plain BEGIN would wait for the first write and
    // block nothing yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    s->SetInt("during", 2);
    EXPECT_TRUE(s->Unsynced());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_EQ(log.CountContaining("\"during\""), 1u) << (log.Last() ? log.Last()->text : "");
    // Another set and a deletion join the backlog during the outage, so catching up has to cover
    // both kinds of change.
    s->SetString("also", "x");
    s->DeleteKey("deleted");
    s->Save();
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u) << "one report per outage";
    EXPECT_EQ(s->GetInt("during"), 2);
    EXPECT_FALSE(s->HasKey("deleted"));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The lock is gone, so this Save can write what the earlier one could not.
    s->Save();
    EXPECT_FALSE(s->Unsynced());

    // Reopened from the file alone (a second store, so that nothing in memory helps).
    CapturedLog again;
    SqliteSettings reopened(path, again);
    EXPECT_EQ(reopened.GetInt("before"), 1);
    EXPECT_EQ(reopened.GetInt("during"), 2);
    EXPECT_EQ(reopened.GetString("also"), "x");
    // The row was in the file before the outage, so its absence proves that the deletion was
    // carried out later too.
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_TRUE(again.Empty());
}

TEST(SettingsPath, FollowsTheEnvironmentInOrder) {
    // A null pointer stands for a variable that is not set and "" for one that is set but empty;
    // the table expects the same result for both.
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* want;
    };
    // The first usable variable wins. The data directory is used as it is, while the other two get
    // a zendrift folder below them. A relative XDG path is passed over in favour of the home
    // directory, and with nothing set the bare file name is left, relative to the working
    // directory.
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
    // Copied before setenv, which may invalidate the text that getenv pointed to. Afterwards `old`
    // serves only to tell whether the variable was set.
    const std::string saved = old != nullptr ? old : "";
    setenv("ZENDRIFT_DATA_DIR", folder.c_str(), 1);
    const auto path = DefaultSettingsPath();
    // The environment is put back before the checks, so later tests in this process find it as it
    // was.
    if (old != nullptr) {
        setenv("ZENDRIFT_DATA_DIR", saved.c_str(), 1);
    } else {
        unsetenv("ZENDRIFT_DATA_DIR");
    }
    EXPECT_EQ(path, folder / "settings.db");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The hook that copies the file to a store of its own (the browser's) runs
// after each write that reached the file, and not for one that did not.
TEST(SqliteSettingsAfterWrite, FollowsEveryWriteThatReachedTheFile) {
    test::TempDir dir;
    const auto path = dir / "settings.db";
    CapturedLog log;
    SqliteSettings s(path, log);
    int calls = 0;
    s.SetAfterWrite([&] { ++calls; });
    s.SetInt("a", 1);
    s.SetString("b", "x");
    EXPECT_EQ(calls, 2);
    s.DeleteKey("missing");
    EXPECT_EQ(calls, 2) << "nothing to delete, nothing written";
    s.DeleteKey("a");
    s.DeleteAll();
    // Two sets, one deletion that found its key and one DeleteAll make four; the deletion of an
    // absent key added nothing.
    EXPECT_EQ(calls, 4);
    s.Save();
    EXPECT_EQ(calls, 4) << "nothing waiting";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.SetInt("during", 2);
    // The lock is still held, so this retry fails as well and must not call the hook.
    s.Save();
    EXPECT_EQ(calls, 4) << "writes that failed reached nothing";
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The waiting change is written now, and the hook runs once for it.
    s.Save();
    EXPECT_EQ(calls, 5) << "the catching up is a write";

    // The path uses the database file as if it were a folder, so this store cannot open a file and
    // works from memory.
    SqliteSettings memoryOnly(dir / "settings.db" / "not-a-folder.db", log);
    memoryOnly.SetAfterWrite([&] { ++calls; });
    memoryOnly.SetInt("a", 1);
    EXPECT_EQ(calls, 5) << "no file, nothing to copy";
}

}  // namespace
}  // namespace zd
