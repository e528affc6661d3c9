/*
 * Picks the settings file's path from environment variables, falling back to the user's home and
 * then the working folder, and creates the parent folder.
 */
#include "platform/services/SettingsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace zd {

namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// $HOME, or the password database's entry when a service manager started us without it.
std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); IsSet(home)) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        IsSet(found->pw_dir)) {
        // pw_dir points into buffer; the returned string copies it before buffer is destroyed.
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path SettingsPathFrom(const char* dataDir, const char* xdgDataHome, const char* home) {
    constexpr const char* kFile = "settings.db";
    if (IsSet(dataDir)) return std::filesystem::path(dataDir) / kFile;
    // A relative value falls through to the home rule.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/')
        return std::filesystem::path(xdgDataHome) / "zendrift" / kFile;
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / "zendrift" / kFile;
    // No home at all: the working folder is the only place left.
    return std::filesystem::path(kFile);
}

std::filesystem::path DefaultSettingsPath() {
    const std::string home = HomeDirectory();
    std::filesystem::path path =
        SettingsPathFrom(std::getenv("ZENDRIFT_DATA_DIR"), std::getenv("XDG_DATA_HOME"), home.c_str());
    std::error_code ec;
    // A bare "settings.db" has no parent to create. Passing ec keeps a failure from throwing.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return path;
}

}  // namespace zd
