#pragma once
// A redis-server of the test's own: on a free loopback port and a Unix socket
// in a temporary folder, keeping nothing on disk, stopped with the object.
// Stop and Start again (same port and socket) stand for a server that goes
// away and comes back.

#include <hiredis/hiredis.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/leaderboard/RedisLeaderboardStore.h"
#include "tests/platform/leaderboard/ChildProcess.h"
#include "tests/platform/services/TempDir.h"

namespace zd::test {

class RedisServer {
  public:
    RedisServer() : port_(FreeLoopbackPort()) { Start(); }

    // False when redis-server did not start (not installed: scripts/setup installs it).
    bool Start() {
        child_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                     "--unixsocket", Socket(), "--unixsocketperm", "700", "--save", "",
                                     "--appendonly", "no", "--dir", dir_.Path().string()},
            (dir_ / "redis.log").string());
        for (int i = 0; i < 500; ++i) {
            if (Ping()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // SIGKILL: the server vanishes without a word, as a crashed one would.
    void Kill() { child_->Stop(SIGKILL); }

    bool Ping() const {
        redisContext* c = redisConnectUnix(Socket().c_str());
        bool ok = false;
        if (c != nullptr && c->err == 0) {
            auto* r = static_cast<redisReply*>(redisCommand(c, "PING"));
            ok = r != nullptr && r->type == REDIS_REPLY_STATUS;
            freeReplyObject(r);
        }
        redisFree(c);
        return ok;
    }
    // One command's integer answer, or a field of INFO's (`infoField` set): -1 when none.
    long long Number(const char* command, const char* infoField = nullptr) const {
        redisContext* c = redisConnectUnix(Socket().c_str());
        long long n = -1;
        if (c != nullptr && c->err == 0) {
            auto* r = static_cast<redisReply*>(redisCommand(c, command));
            if (r != nullptr && r->type == REDIS_REPLY_INTEGER) n = r->integer;
            if (r != nullptr && r->type == REDIS_REPLY_STRING && infoField != nullptr) {
                const std::string text(r->str, r->len);
                const std::size_t at = text.find(infoField);
                if (at != std::string::npos) n = std::atoll(text.c_str() + at + std::strlen(infoField));
            }
            freeReplyObject(r);
        }
        redisFree(c);
        return n;
    }

    RedisAddress Tcp() const { return {"127.0.0.1", port_, ""}; }
    RedisAddress Unix() const { return {"", 0, Socket()}; }
    std::string Log() const { return ReadFile(dir_ / "redis.log"); }

  private:
    std::string Socket() const { return (dir_ / "r.sock").string(); }

    TempDir dir_;
    int port_;
    std::unique_ptr<ChildProcess> child_;
};

}  // namespace zd::test
