#pragma once
// How much of the leaderboard service one client may take (PolledHttpServer.h
// says how each is applied).

#include <chrono>
#include <cstddef>

namespace zd {

struct ConnectionLimits {
    int threads = 0;  // workers answering requests; 0: two per processor core, at least 4
    std::chrono::milliseconds requestTimeout{5000};  // a whole request, headers and body, from its first byte
    std::chrono::milliseconds idleTimeout{5000};     // a kept-alive connection with no request under way
    std::chrono::milliseconds writeTimeout{2000};    // a client taking one answer
    int requestsPerTurn = 8;                         // answers in a row for one connection before the others'
    int maxRequestsPerConnection = 100;              // then the answer says "Connection: close"
    std::chrono::milliseconds maxConnectionAge{60000};  // then the answer says "Connection: close"
    std::size_t maxConnections = 4096;                  // open at once; more are answered 503
    std::size_t maxHeaderBytes = 8192;                  // a request line and its headers
    std::size_t maxBodyBytes = 4096;                    // a request body
};

// The worker count `threads` stands for.
int WorkerCount(const ConnectionLimits& limits);

}  // namespace zd
