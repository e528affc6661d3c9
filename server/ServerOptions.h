#pragma once
// The leaderboard service program's command line.

#include <optional>
#include <span>
#include <string>

namespace zd_server {

struct ServerOptions {
    std::string database = "leaderboard.db";  // the SQLite file, made when missing
    std::string host = "127.0.0.1";           // loopback unless --host says otherwise
    int port = 8780;                          // 1..65535
    int threads = 8;                          // request threads, 1..256
    bool help = false;                        // --help: print the usage and stop
};

// The options of `args` (without the program name); nullopt with `error`
// set for an unknown option, a missing value or a value out of range.
std::optional<ServerOptions> ParseServerOptions(std::span<const char* const> args, std::string& error);

const char* ServerUsage();

}  // namespace zd_server
