#pragma once
// The leaderboard on a Redis server (6.2 or later), so that any number of
// service instances can serve one board: the instances keep nothing of their
// own but connections.
//
// Keys: "zendrift:leaderboard:scores", a sorted set of names, each scored
// score * 2^22 + a tie rank (the earlier of equal scores ranks higher, so a
// list by score is also in the order ties were reached); and
// "zendrift:leaderboard:ties", a hash counting how often each score was
// reached. An add is one script run on the server, so it is atomic: a name's
// entry is replaced only by a strictly higher score (ZADD ... GT) and a
// stored add is announced on the channel "zendrift:leaderboard:changed". A
// list is one ZREVRANGE ... WITHSCORES.
//
// Version() follows that channel on a connection of its own, so every
// instance's cached lists end with any instance's add. While that connection
// is down, Version() changes at every call (nothing is cached).
//
// A server that cannot be reached (refused, gone, or silent past the time-out)
// makes calls return Unavailable at once, not hang; the next call connects
// again.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/leaderboard/LeaderboardStore.h"

struct redisContext;
struct redisReply;

namespace zd {

struct RedisAddress {
    std::string host;  // empty for a Unix socket
    int port = 0;
    std::string socketPath;  // a Unix socket's path, or empty
    std::string Describe() const;
};

// "redis://HOST:PORT" (PORT 1..65535; HOST a name, an IPv4 address or
// [IPv6]) or "unix:///ABSOLUTE/PATH"; false with `error` set otherwise.
bool ParseRedisAddress(std::string_view location, RedisAddress& out, std::string& error);

struct RedisTimeouts {
    std::chrono::milliseconds connect{500};   // reaching the server
    std::chrono::milliseconds command{1000};  // one command's answer
};

class RedisLeaderboardStore final : public LeaderboardStore {
  public:
    // Connects once to check the server (and that it runs scripts and knows
    // ZADD ... GT); null with `error` set when it cannot be used.
    static std::unique_ptr<RedisLeaderboardStore> Open(const RedisAddress& address, std::string& error,
                                                       RedisTimeouts timeouts = RedisTimeouts());
    ~RedisLeaderboardStore() override;

    long long Count() override;
    std::uint64_t Version() override;
    // Whether the channel of changes is being followed (for tests).
    bool Following() const { return following_; }

  protected:
    AddResult Store(std::string_view name, int score) override;
    ListStatus List(int limit, std::vector<LeaderboardRecord>& out, std::string& error) override;

  private:
    RedisLeaderboardStore(RedisAddress address, RedisTimeouts timeouts);

    class Connection;
    // A connection from the pool, or a new one; null with `error` set when
    // the server cannot be reached.
    std::unique_ptr<Connection> Take(std::string& error);
    void Give(std::unique_ptr<Connection> connection);
    void Follow();
    // Whether a notice on the channel of changes is of an add this store made.
    bool OwnNotice(const redisReply* notice) const;

    RedisAddress address_;
    RedisTimeouts timeouts_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> idle_;

    std::string mark_;  // the text of this store's notices of its adds
    std::atomic<std::uint64_t> version_{1};
    std::atomic<bool> following_{false};
    std::mutex followMutex_;
    std::condition_variable followWake_;
    bool stopping_ = false;
    redisContext* follower_ = nullptr;  // the connection the follower thread reads, under followMutex_
    std::thread followThread_;
};

}  // namespace zd
