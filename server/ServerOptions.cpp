/*
 * Turns the command line into a ServerOptions value, starting from the defaults and overwriting
 * them option by option from left to right. A repeated option therefore keeps its last value, and
 * the first bad argument ends the parse with an error text. The usage text repeats the defaults
 * and ranges by hand, so it must change along with them.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <string_view>

namespace zd_server {

namespace {

// Accepts a number only if it fills the whole text: "80x" stops at the x, so end falls short and
// the text is refused. The result is written to out on success alone, so a failure leaves the
// default in place.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

const char* ServerUsage() {
    return "usage: zendrift-leaderboard [--db FILE] [--host ADDRESS] [--port N] [--threads N]\n"
           "  --db FILE        SQLite file of the scores (default leaderboard.db, made when missing)\n"
           "  --host ADDRESS   address to listen on (default 127.0.0.1, loopback only)\n"
           "  --port N         TCP port, 1-65535 (default 8780)\n"
           "  --threads N      request threads, 1-256 (default 8)\n";
}

std::optional<ServerOptions> ParseServerOptions(std::span<const char* const> args, std::string& error) {
    ServerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i] ? args[i] : "";
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so an unknown option later on the line is still
            // an error.
            o.help = true;
            continue;
        }
        if (arg != "--db" && arg != "--host" && arg != "--port" && arg != "--threads") {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
        // The next argument is taken as the value even if it looks like an option: "--db --port"
        // names a file called "--port".
        if (i + 1 >= args.size() || !args[i + 1] || args[i + 1][0] == '\0') {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = args[++i];
        if (arg == "--db") {
            o.database = value;
        } else if (arg == "--host") {
            o.host = value;
        } else if (arg == "--port") {
            if (!ParseInt(value, 1, 65535, o.port)) {
                error = "--port must be a whole number from 1 to 65535";
                return std::nullopt;
            }
        } else if (!ParseInt(value, 1, 256, o.threads)) {
            error = "--threads must be a whole number from 1 to 256";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace zd_server
