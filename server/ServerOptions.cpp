/*
 * Turns an argument list into a ServerOptions, or into one message about the first argument that
 * fails. ParseServerOptions starts from the struct's defaults and walks left to right, an option
 * and its value at a time; numeric options share a table of ranges and go through ParseInt.
 * Nothing is printed here: main prints the error or the usage and picks the exit code.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <string_view>

namespace zd_server {

namespace {

// Leaves out untouched unless the whole text is a decimal integer in low..high. from_chars stops
// at the first character it cannot use, so the end check is what rejects "80x"; a number too large
// for int comes back as an error code.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

// The ranges and defaults in this text are written by hand, so a change to the number table below
// or to a default in ServerOptions has to be repeated here.
const char* ServerUsage() {
    return "usage: zendrift-leaderboard [--db FILE | --store ADDRESS] [--host ADDRESS] [--port N] [--threads "
           "N]\n"
           "                            [--request-timeout MS] [--idle-timeout MS] [--max-connections N]\n"
           "  --db FILE              SQLite file of the scores (default leaderboard.db, made when missing)\n"
           "  --store ADDRESS        keep the scores in Redis (6.2 or later) at redis://HOST:PORT or\n"
           "                         unix:///PATH, so that several instances serve one board\n"
           "  --host ADDRESS         address to listen on (default 127.0.0.1, loopback only)\n"
           "  --port N               TCP port, 1-65535 (default 8780)\n"
           "  --threads N            workers answering requests, 1-256 (default two per processor core)\n"
           "  --request-timeout MS   time a client has to send a whole request, 100-600000 (default 5000)\n"
           "  --idle-timeout MS      a kept-alive connection with no request is closed after this,\n"
           "                         100-600000 (default 5000)\n"
           "  --max-connections N    connections open at once, 1-1000000 (default 4096); more get 503\n"
           "Run it behind the reverse proxy of server/deploy/ when people, not only games on\n"
           "this machine, reach it.\n";
}

std::optional<ServerOptions> ParseServerOptions(std::span<const char* const> args, std::string& error) {
    ServerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i] ? args[i] : "";
        // Help does not end the walk: a bad argument after it still fails the whole call.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        struct Number {
            const char* name;
            int low, high;
            int* value;
        };
        // Each pointer aims into this call's o, so an accepted value lands straight in its field,
        // and a repeated option overwrites the earlier one.
        const Number numbers[] = {
            {"--port", 1, 65535, &o.port},
            {"--threads", 1, 256, &o.threads},
            {"--request-timeout", 100, 600000, &o.requestTimeoutMs},
            {"--idle-timeout", 100, 600000, &o.idleTimeoutMs},
            {"--max-connections", 1, 1000000, &o.maxConnections},
        };
        const Number* number = nullptr;
        for (const Number& n : numbers)
            if (arg == n.name) number = &n;
        // Past this test, number is null only for the three text options, which the last branch
        // below relies on when it dereferences it.
        if (arg != "--db" && arg != "--store" && arg != "--host" && number == nullptr) {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size() || !args[i + 1] || args[i + 1][0] == '\0') {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = args[++i];
        if (arg == "--db") {
            o.database = value;
        } else if (arg == "--store") {
            // Only the prefix is checked here. main uses the store whenever it is not empty, so
            // --store wins over --db in either order.
            if (!value.starts_with("redis://") && !value.starts_with("unix://")) {
                error =
                    "--store takes a Redis address, redis://HOST:PORT or unix:///PATH (use --db for a file)";
                return std::nullopt;
            }
            o.store = value;
        } else if (arg == "--host") {
            o.host = value;
        } else if (!ParseInt(value, number->low, number->high, *number->value)) {
            error = std::string(arg) + " must be a whole number from " + std::to_string(number->low) +
                    " to " + std::to_string(number->high);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace zd_server
