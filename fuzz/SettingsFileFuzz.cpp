// libFuzzer target for the stored settings file: each input is the bytes of
// a settings database. The store opens it, one key is written, and the file
// is opened again. Checks, beyond the sanitizers:
//   - a store that opened for writing keeps the write: the key reads back
//     after reopening, and the reopened file is accepted as it is (nothing
//     more is moved aside, no error);
//   - the write touched no other key: "coin" and "Best Score" read the same
//     before and after.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "platform/services/Log.h"
#include "platform/services/SqliteSettings.h"

namespace {

constexpr const char* kName = "SettingsFileFuzz";

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        auto f = (std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path()) /
                 ("zd-settings-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

struct Keys {
    bool hasCoin;
    int coin;
    bool hasBest;
    int best;
    bool operator==(const Keys&) const = default;
};

Keys Read(const zd::Settings& s) {
    return {s.HasKey("coin"), s.GetInt("coin", -1), s.HasKey("Best Score"), s.GetInt("Best Score", -1)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = Folder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);
    const auto path = folder / "settings.db";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Keys before{};
    bool persistent = false;
    {
        zd::CapturedLog log;
        zd::SqliteSettings s(path, log);
        before = Read(s);
        persistent = s.Persistent();
        s.SetInt("fuzz", 7);
        if (s.GetInt("fuzz") != 7) zd::fuzz::Fail(kName, "a value set is not read back in memory");
        if (!(Read(s) == before)) zd::fuzz::Fail(kName, "a write changed another key in memory");
    }
    if (!persistent) return 0;

    zd::CapturedLog log;
    zd::SqliteSettings again(path, log);
    if (again.GetInt("fuzz") != 7) zd::fuzz::Fail(kName, "a write to a store open for writing was lost");
    if (!(Read(again) == before)) zd::fuzz::Fail(kName, "a write changed another key in the file");
    if (log.CountAt(zd::LogLevel::Error) != 0)
        zd::fuzz::Fail(kName, "the file the store wrote was refused when opened again",
                       log.Entries()[0].text);
    return 0;
}
