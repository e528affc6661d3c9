#pragma once
// An httplib::Server whose connections are watched by epoll instead of each
// holding a thread. A connection costs a worker only while a whole request of
// it is answered: a worker reads what has arrived (without waiting), and once
// the bytes hold a complete request (see HttpRequestFrame.h) it hands them to
// httplib's request parser and routes, then sends the answer. So a client that
// sends its request slowly, or keeps a connection open between requests,
// holds no worker, and the pool can be sized for the answers being made.
//
// Limits (ConnectionLimits.h): a whole request, headers and body, must arrive within
// `requestTimeout` of its first byte (else 408 and the connection closes); an
// idle kept-alive connection is closed after `idleTimeout`; one connection gets
// at most `requestsPerTurn` answers before the others' turn, at most
// `writeTimeout` of a worker waiting for it to take an answer, and at most
// `maxRequestsPerConnection` requests or `maxConnectionAge` before its answer
// says "Connection: close"; beyond `maxConnections` open connections a new one
// is answered 503 and closed.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/leaderboard/ConnectionLimits.h"

namespace zd {

class PolledHttpServer : public httplib::Server {
  public:
    // The JSON body of an answer this class makes itself (400, 408, 413, 431,
    // 501, 503), from its status and reason.
    using ErrorBody = std::function<std::string(int status, std::string_view why)>;

    PolledHttpServer(ConnectionLimits limits, ErrorBody errorBody);
    ~PolledHttpServer() override;
    PolledHttpServer(const PolledHttpServer&) = delete;
    PolledHttpServer& operator=(const PolledHttpServer&) = delete;

    // After bind_to_port/bind_to_any_port: lets the kernel queue as many
    // connections as it allows while the accepting thread is busy.
    void WidenBacklog();
    // From any thread, before or while it listens: closes the listening
    // socket, so that listening ends soon or, not yet begun, ends at once
    // (httplib's stop() does nothing to a server not yet listening).
    void StopListening();

    struct Poller;

  private:
    // Called by httplib's accepting thread for each new connection: hands it
    // to the poller and returns at once; the connection stays open.
    bool process_and_close_socket(socket_t sock) override;

    friend struct Poller;
    // One request of `strm`'s bytes through httplib's parser and routes.
    bool Answer(httplib::Stream& strm, bool closeAfter, bool& clientCloses);

    ConnectionLimits limits_;
    ErrorBody errorBody_;
    std::atomic<Poller*> poller_{nullptr};
};

}  // namespace zd
