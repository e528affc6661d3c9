#pragma once
// The leaderboard service over HTTP (routes in LeaderboardProtocol.h) on top
// of a LeaderboardStore. The service program runs one; tests run one on
// loopback in process.
//
//   zd::LeaderboardServer server(store);          // 127.0.0.1, port 0 = any free port
//   if (server.Bind(error) < 0) ...
//   std::thread t([&] { server.Run(); });       // serves until Stop
//   ...
//   server.Stop(); t.join();

#include <functional>
#include <memory>
#include <string>

#include "platform/leaderboard/ConnectionLimits.h"

namespace zd {

class LeaderboardStore;

class LeaderboardServer {
  public:
    struct Options {
        std::string host = "127.0.0.1";  // loopback unless told otherwise
        int port = 0;                    // 0: any free port (see port())
        ConnectionLimits limits;         // what one client may take; the worker pool's size
        // Told about requests that failed inside the service (database errors);
        // called from request threads. Empty: not reported.
        std::function<void(const std::string&)> log;
    };

    explicit LeaderboardServer(LeaderboardStore& store);
    LeaderboardServer(LeaderboardStore& store, Options options);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Listens on the options' host and port; the port bound, or -1 with `error` set.
    int Bind(std::string& error);
    // Serves until Stop; false when not bound.
    bool Run();
    // From any thread; Run returns soon after, or at once when it comes after.
    void Stop();
    int port() const { return port_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

}  // namespace zd
