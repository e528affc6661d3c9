#pragma once
// The leaderboard service on loopback, in this process: a store in memory
// (or on a file) served by a LeaderboardServer on a free port.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/leaderboard/LeaderboardServer.h"
#include "platform/leaderboard/LeaderboardStore.h"

namespace zd::test {

class LoopbackService {
  public:
    explicit LoopbackService(const std::string& file = ":memory:", LeaderboardServer::Options options = {}) {
        std::string error;
        store_ = LeaderboardStore::Open(file, error);
        EXPECT_TRUE(store_) << error;
        Serve(std::move(options));
    }
    // The service on a store of the test's own (a Redis one, say).
    LoopbackService(std::unique_ptr<LeaderboardStore> store, LeaderboardServer::Options options)
        : store_(std::move(store)) {
        Serve(std::move(options));
    }
    ~LoopbackService() {
        server_->Stop();
        thread_.join();
    }
    LeaderboardStore& store() { return *store_; }
    int port() const { return server_->port(); }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port()); }

  private:
    void Serve(LeaderboardServer::Options options) {
        std::string error;
        server_ = std::make_unique<LeaderboardServer>(*store_, std::move(options));
        EXPECT_GT(server_->Bind(error), 0) << error;
        thread_ = std::thread([this] { server_->Run(); });
    }

    std::unique_ptr<LeaderboardStore> store_;
    std::unique_ptr<LeaderboardServer> server_;
    std::thread thread_;
};

// Ticks until `done` holds or `limit` of wall time has passed; false on time-out.
inline bool TickUntil(Engine& engine, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace zd::test
