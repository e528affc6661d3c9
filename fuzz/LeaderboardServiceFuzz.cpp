// libFuzzer target for the leaderboard service's request handling, through
// its real HTTP server: each input is what one client sends on a loopback
// connection before closing its side. Checks, beyond the sanitizers:
//   - the service answers and closes the connection within 5 s (a signal
//     such as libFuzzer's timer may interrupt the wait; it is resumed);
//   - every answer is an HTTP/1.1 status line with a status the routes or the
//     connection handling give (never 500: the store is in memory and sound).

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "FuzzCheck.h"
#include "platform/leaderboard/LeaderboardServer.h"
#include "platform/leaderboard/LeaderboardStore.h"
#include "tests/platform/leaderboard/RawHttp.h"

namespace {

struct Rig {
    std::unique_ptr<zd::LeaderboardStore> store;
    std::unique_ptr<zd::LeaderboardServer> server;
    std::thread thread;
    Rig() {
        std::string error;
        store = zd::LeaderboardStore::Open(":memory:", error);
        zd::LeaderboardServer::Options options;
        options.limits.threads = 2;
        options.limits.requestTimeout = std::chrono::milliseconds(500);
        options.limits.idleTimeout = std::chrono::milliseconds(500);
        server = std::make_unique<zd::LeaderboardServer>(*store, options);
        if (server->Bind(error) < 0) zd::fuzz::Fail("LeaderboardServiceFuzz", "cannot listen", error);
        thread = std::thread([this] { server->Run(); });
    }
};

// The answers to `data`, sent on one connection that then closes its side;
// fails the run when the service neither finishes answering nor closes within 5 s.
std::string Exchange(int port, const std::uint8_t* data, std::size_t size) {
    zd::test::RawConnection connection(port);
    if (connection.fd() < 0) zd::fuzz::Fail("LeaderboardServiceFuzz", "cannot connect", std::strerror(errno));
    // Closed with a reset, so that millions of runs leave no ports waiting.
    const linger reset{1, 0};
    setsockopt(connection.fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    // The service may close early (a refused request): what is left is not sent.
    connection.Send(std::string_view(reinterpret_cast<const char*>(data), size));
    shutdown(connection.fd(), SHUT_WR);
    if (!connection.ClosedWithin(std::chrono::seconds(5)))
        zd::fuzz::Fail("LeaderboardServiceFuzz", "the service did not answer and close within 5 s",
                       connection.received());
    return connection.received();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig& rig = *new Rig;  // never destroyed: its threads serve until the process ends
    static const std::set<int> kStatuses = {100, 200, 206, 400, 404, 405, 408,
                                            413, 414, 415, 416, 431, 501, 503};
    const std::string answers = Exchange(rig.server->port(), data, size);
    // The answers one after another: status line, headers, Content-Length bytes of body.
    for (std::size_t at = 0; at < answers.size();) {
        const std::size_t headEnd = answers.find("\r\n\r\n", at);
        if (answers.compare(at, 9, "HTTP/1.1 ") != 0 || headEnd == std::string::npos)
            zd::fuzz::Fail("LeaderboardServiceFuzz", "an answer does not start with a status line", answers);
        const int status = std::atoi(answers.c_str() + at + 9);
        if (kStatuses.count(status) == 0)
            zd::fuzz::Fail("LeaderboardServiceFuzz", "an answer with an unexpected status", answers);
        const std::string head = answers.substr(at, headEnd - at);
        const std::size_t length = head.find("Content-Length: ");
        at = headEnd + 4;
        // An answer to HEAD gives the length of a body it does not send.
        if (length != std::string::npos && answers.compare(at, 9, "HTTP/1.1 ") != 0)
            at += std::strtoul(head.c_str() + length + 16, nullptr, 10);
    }
    return 0;
}
