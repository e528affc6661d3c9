#pragma once
// The leaderboard service program's command line.

#include <optional>
#include <span>
#include <string>

namespace zd_server {

struct ServerOptions {
    std::string database = "leaderboard.db";  // the SQLite file, made when missing
    std::string store;                        // "redis://HOST:PORT" or "unix:///PATH"; empty: `database`
    std::string host = "127.0.0.1";           // loopback unless --host says otherwise
    int port = 8780;                          // 1..65535
    int threads = 0;              // request workers, 1..256; 0: two per processor core, at least 4
    int requestTimeoutMs = 5000;  // a whole request, headers and body, 100..600000
    int idleTimeoutMs = 5000;     // a kept-alive connection between requests, 100..600000
    int maxConnections = 4096;    // open at once, 1..1000000; more are answered 503
    bool help = false;            // --help: print the usage and stop
};

// The options of `args` (without the program name); nullopt with `error`
// set for an unknown option, a missing value or a value out of range.
std::optional<ServerOptions> ParseServerOptions(std::span<const char* const> args, std::string& error);

const char* ServerUsage();

}  // namespace zd_server
