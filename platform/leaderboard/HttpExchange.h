#pragma once
// Bounded HTTP exchanges with one service: what the HTTP client module
// (platform/leaderboard/http/, libzendrift-http.so) gives the platform
// library. The module alone links the HTTP library and, through it, TLS and
// compression, so a program that never talks to a service over HTTP never
// loads them; HttpModule.h finds and loads it.
//
// Every exchange is bounded: connecting, each send and each receive by
// `ioTimeout`, the whole exchange by `totalTimeout` once the answer starts,
// and the answer's body by `maxResponseBytes` (a larger one is cut off). No
// redirects are followed and nothing is decompressed.
//
// Both sides are built together from these declarations; the version lets
// the module refuse a program built from others. Everything here is inline,
// so the module takes nothing else from the platform library.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace zd {

struct HttpExchangeLimits {
    std::chrono::milliseconds ioTimeout{3000};     // connect, each send, each receive
    std::chrono::milliseconds totalTimeout{6000};  // the whole answer, from the start of the exchange
    std::size_t maxResponseBytes = 64 * 1024;      // the answer's body, at most
};

struct HttpExchangeAnswer {
    enum class Outcome {
        Answered,     // the service answered: `status`, `body`
        TooLarge,     // the body (or its declared length) was over the bound
        TooSlow,      // the answer took longer than the whole exchange may
        Unreachable,  // no answer: `detail` says why
    };
    Outcome outcome = Outcome::Unreachable;
    int status = 0;      // Answered: the HTTP status
    std::string body;    // Answered: the whole body
    std::string detail;  // Unreachable: why, in the HTTP library's words
};

class HttpExchange {
  public:
    virtual ~HttpExchange() = default;
    // Sends `method path` asking for `accept`, with `body` as `contentType`
    // when the body is not empty, and waits for the answer (keeping the
    // connection for the next exchange).
    virtual HttpExchangeAnswer Send(const char* method, const std::string& path, std::string_view accept,
                                    std::string_view contentType, std::string body) = 0;
    // From any thread: ends the exchange in progress soon, Unreachable.
    virtual void Stop() = 0;
};

// The module's one exported function, found by this name: a new exchange
// with `schemeHostPort` ("http://host:port"), or null when `version` is not
// the module's own or the client cannot be made.
inline constexpr int kHttpExchangeVersion = 1;
inline constexpr char kMakeHttpExchangeName[] = "zd_make_http_exchange";
using MakeHttpExchangeFunction = HttpExchange*(int version, const char* schemeHostPort,
                                               const HttpExchangeLimits* limits);

}  // namespace zd
