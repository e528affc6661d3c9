// Opening a settings file of 1,000 keys (a third each ints, floats and
// strings): the whole open (integrity check, write probe, load), and the two
// checks SQLite offers on their own, to show what the full one costs.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/SqliteSettings.h"

namespace {

constexpr int kKeys = 1000;

// Built on the first call and shared by all three benchmarks, whichever runs first. The process id
// in the name keeps two runs at the same time off each other's file.
const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("zd-bench-settings-" + std::to_string(getpid()) + ".db");
        // A file left under the same name would otherwise mix its keys with the new ones.
        std::filesystem::remove(p);
        zd::NullLog log;
        zd::SqliteSettings s(p, log);
        // With 1,000 keys the remainders give 334 ints, 333 floats and 333 strings; key0 is an
        // int.
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (i % 3 == 0) s.SetInt(key, i);
            if (i % 3 == 1) s.SetFloat(key, static_cast<float>(i) * 0.5f);
            if (i % 3 == 2) s.SetString(key, "value " + std::to_string(i));
        }
        std::atexit([] { std::filesystem::remove(SettingsFile()); });
        return p;
    }();
    return path;
}

void BM_SettingsOpen1000Keys(benchmark::State& state) {
    // Fetched before the loop, so that filling the file is never timed.
    const auto& path = SettingsFile();
    zd::NullLog log;
    for (auto _ : state) {
        // The object lives for one iteration, so its destruction is timed along with the open and
        // one read.
        zd::SqliteSettings s(path, log);
        benchmark::DoNotOptimize(s.GetInt("key0"));
    }
}
BENCHMARK(BM_SettingsOpen1000Keys)->Unit(benchmark::kMicrosecond);

// The connection is opened once outside the loop, so only preparing, stepping through every row
// and finalizing are timed.
void RunPragma(benchmark::State& state, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open(SettingsFile().c_str(), &db);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        // Needed in each iteration: sqlite3_close refuses to close a connection that still has
        // open statements.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

void BM_SettingsIntegrityCheck1000Keys(benchmark::State& state) {
    // The argument caps how many problems are listed. A sound file is still read in full and gives
    // the single row "ok".
    RunPragma(state, "PRAGMA integrity_check(8)");
}
BENCHMARK(BM_SettingsIntegrityCheck1000Keys)->Unit(benchmark::kMicrosecond);

void BM_SettingsQuickCheck1000Keys(benchmark::State& state) {
    // Unlike the full check, this one doesn't compare index content with the tables.
    RunPragma(state, "PRAGMA quick_check(1)");
}
BENCHMARK(BM_SettingsQuickCheck1000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
