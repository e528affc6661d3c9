/*
 * Decides whether a URL may be opened and hands accepted ones to the desktop through xdg-open.
 * Open checks the text with IsOpenableUrl, records it, then calls the virtual Launch, so a
 * subclass receives only URLs that passed. SystemUrlOpener spawns a process without waiting for it
 * and keeps its pid; finished ones are collected at the next Launch and in the destructor.
 */
#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

extern char** environ;

namespace zd {

namespace {

// Folds ASCII letters only, whatever the locale. The sizes are compared first because std::equal
// reads as many characters of b as a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// A port written after the host's colon: 1 to 5 digits, at most 65535.
bool IsPort(std::string_view s) {
    // The length limit also keeps std::stoi from throwing: the largest number it can meet is
    // 99999.
    if (s.empty() || s.size() > 5) return false;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::stoi(std::string(s)) <= 65535;
}

// The URL as it can safely appear in one log line.
std::string Printable(std::string_view url) {
    constexpr std::size_t kMax = 200;
    std::string out;
    for (const char c : url.substr(0, kMax)) {
        const auto u = static_cast<unsigned char>(c);
        // A newline (0x0a) becomes the four characters \x0a, so a URL cannot start a log line of
        // its own. Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
        if (u < 0x20 || u == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    if (url.size() > kMax) out += "...";
    return out;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (const char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;

    std::string_view authority = url.substr(schemeEnd + 3);
    // With none of these characters present, find_first_of gives npos and substr keeps the whole
    // rest.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::optional<std::string_view> port;  // set when a colon follows the host
    // An IPv6 address has colons of its own, so its brackets are matched first: "[::1]:8080" gives
    // the host "::1" and the port "8080".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        if (!rest.empty()) port = rest.substr(1);
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // A colon with nothing after it sets an empty port, which IsPort refuses; no colon at all is
    // fine.
    return !host.empty() && (!port || IsPort(*port));
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log_.Warning("url: refused to open \"" + Printable(url) +
                     "\": only http and https URLs with a host open");
        return false;
    }
    // Recorded before the launch, so a URL stays in the list even when Launch returns false.
    opened_.emplace_back(url);
    return Launch(opened_.back());
}

SystemUrlOpener::SystemUrlOpener(Log& log, bool headless) : UrlOpener(log), headless_(headless) {}

SystemUrlOpener::~SystemUrlOpener() {
    // Launchers still running are left to init once we exit; never block here.
    ReapFinished();
}

bool SystemUrlOpener::DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

bool SystemUrlOpener::Launch(const std::string& url) {
    // Collecting here keeps ended launchers from piling up as zombies during a long run.
    ReapFinished();
    if (headless_) return true;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The launcher gets no terminal input, a clean signal mask, default handling for
    // the signals a game tends to ignore, and its own process group so that a
    // Ctrl-C meant for the game leaves the browser alone.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Group 0 means a new group whose id is the child's own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    // posix_spawn ignores the mask, the default signals and the group unless their flags are set.
    posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                             POSIX_SPAWN_SETPGROUP));

    std::string program = "xdg-open";
    // argv needs writable char pointers, hence the local copies.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not in errno. Zero means that the process started,
    // not that a page was shown.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log_.Error("url: could not start xdg-open for \"" + Printable(url) + "\": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemUrlOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays listed. ECHILD means there is
        // nothing left to wait for, so that pid is dropped too.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace zd
