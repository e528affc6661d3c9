// libFuzzer target for the leaderboard service's request handling, through
// its real HTTP server: each input is what one client sends on a loopback
// connection before closing its side. Checks, beyond the sanitizers:
//   - the service answers and closes the connection within 5 s (a stall is
//     tried once more before it counts);
//   - every answer is an HTTP/1.1 status line with a status the routes or the
//     connection handling give (never 500: the store is in memory and sound).

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "FuzzCheck.h"
#include "platform/leaderboard/LeaderboardServer.h"
#include "platform/leaderboard/LeaderboardStore.h"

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

// The answers to `data`; false when the service neither finished answering
// nor closed within 5 s.
bool Exchange(int port, const std::uint8_t* data, std::size_t size, std::string& answers) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        zd::fuzz::Fail("LeaderboardServiceFuzz", "cannot connect", std::strerror(errno));
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Closed with a reset, so that millions of runs leave no ports waiting.
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the service may close early (a refused request)
        sent += static_cast<std::size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    answers.clear();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) {
            close(fd);
            zd::fuzz::Fail("LeaderboardServiceFuzz", "the service did not answer and close within 5 s",
                           answers);
        }
        char buffer[8192];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answers.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig& rig = *new Rig;  // never destroyed: its threads serve until the process ends
    static const std::set<int> kStatuses = {100, 200, 206, 400, 404, 405, 408,
                                            413, 414, 415, 416, 431, 501, 503};
    std::string answers;
    // A stall seen once under heavy machine load has not come back for the
    // same input: it is reported, and only a second stall on the input fails.
    if (!Exchange(rig.server->port(), data, size, answers)) {
        std::fprintf(stderr, "LeaderboardServiceFuzz: a 5 s stall; trying the input again\n");
        if (!Exchange(rig.server->port(), data, size, answers))
            zd::fuzz::Fail("LeaderboardServiceFuzz", "the service did not answer and close within 5 s, twice",
                           answers);
    }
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
