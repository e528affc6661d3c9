/*
 * Keeps the board in one Redis sorted set that several instances may share, and tells them of
 * changes over a publish/subscribe channel. Store, List and Count each get a connection from a
 * pool with Take, run one command and hand it back with Give; a connection that gave no answer is
 * dropped instead. An add is one script, so comparing, ranking and writing happen as a single step
 * on the server. A separate thread runs Follow, which raises version_ when other stores add. Open
 * starts that thread and the destructor ends it.
 */
#include "platform/leaderboard/RedisLeaderboardStore.h"

#include <hiredis/hiredis.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

namespace zd {

namespace {

constexpr const char* kScoresKey = "zendrift:leaderboard:scores";
// Counts the adds stored at each score, so that of two equal scores the earlier ranks higher. The
// first player at 500 gets 500 * 4194304 + 4194303 = 2101346303 and the second 2101346302;
// dividing either by the unit and rounding down gives 500 again.
constexpr const char* kTiesKey = "zendrift:leaderboard:ties";
constexpr const char* kChangedChannel = "zendrift:leaderboard:changed";
// A sorted-set score is score * kTieUnit + tie rank; both parts stay exact in
// a double (INT_MAX * 2^22 < 2^53).
constexpr double kTieUnit = 4194304.0;

// KEYS[1] the scores, KEYS[2] the ties; ARGV[1] the name, ARGV[2] the score,
// ARGV[3] the channel, ARGV[4] the adding store's mark (the notice's text). Answers {1, score} when stored,
// {0, kept best} when not. Numbers go to redis.call as "%.0f" text: Lua's own conversion keeps only 14
// digits.
constexpr const char* kAddScript = R"lua(
local unit = 4194304
local score = tonumber(ARGV[2])
local kept = redis.call('ZSCORE', KEYS[1], ARGV[1])
if kept then
  local best = math.floor(tonumber(kept) / unit)
  if best >= score then return {0, best} end
end
local rank = redis.call('HINCRBY', KEYS[2], ARGV[2], 1)
if rank > unit then rank = unit end
redis.call('ZADD', KEYS[1], 'GT', string.format('%.0f', score * unit + (unit - rank)), ARGV[1])
redis.call('PUBLISH', ARGV[3], ARGV[4])
return {1, score}
)lua";

// Run once at open: ZADD ... GT must exist (Redis 6.2 and later), and scripts must run.
constexpr const char* kCheckScript = R"lua(
redis.call('ZADD', KEYS[1], 'GT', 1, 'check')
redis.call('DEL', KEYS[1])
return 1
)lua";

// 1500 ms becomes 1 second and 500000 microseconds; the part below a second must stay under
// 1000000.
timeval ToTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

redisContext* Connect(const RedisAddress& address, std::chrono::milliseconds connectTimeout,
                      std::chrono::milliseconds commandTimeout, std::string& error) {
    const timeval connect = ToTimeval(connectTimeout);
    redisContext* c = address.socketPath.empty()
                          ? redisConnectWithTimeout(address.host.c_str(), address.port, connect)
                          : redisConnectUnixWithTimeout(address.socketPath.c_str(), connect);
    // A failed connect usually still yields a context, with err set, which has to be freed; its
    // text is read before that.
    if (c == nullptr || c->err != 0) {
        error =
            "cannot reach Redis at " + address.Describe() + " (" + (c ? c->errstr : "out of memory") + ")";
        redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, ToTimeval(commandTimeout));
    // Follow waits on its connection without a time-out, so keep-alive probes are what end the
    // wait when the server vanishes without closing.
    if (address.socketPath.empty()) redisEnableKeepAlive(c);
    return c;
}

// Error answers that mean "not now" rather than "never".
bool Transient(std::string_view message) {
    // Redis begins an error with a code word, so the prefix decides. Store and List turn a match
    // into Unavailable and other errors into Failed.
    for (std::string_view prefix : {"LOADING", "BUSY", "TRYAGAIN", "MASTERDOWN", "CLUSTERDOWN"})
        if (message.starts_with(prefix)) return true;
    return false;
}

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

}  // namespace

std::string RedisAddress::Describe() const {
    if (!socketPath.empty()) return "unix://" + socketPath;
    const bool v6 = host.find(':') != std::string::npos;
    return "redis://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// On failure out is left at its defaults, never half filled, and error says what was wrong. A
// filled socketPath is what makes Connect choose the Unix socket.
bool ParseRedisAddress(std::string_view location, RedisAddress& out, std::string& error) {
    out = RedisAddress{};
    if (location.starts_with("unix://")) {
        const std::string_view path = location.substr(7);
        if (path.empty() || path.front() != '/') {
            error = "a Redis socket is given as unix:///ABSOLUTE/PATH";
            return false;
        }
        out.socketPath = path;
        return true;
    }
    if (!location.starts_with("redis://")) {
        error = "a Redis server is given as redis://HOST:PORT or unix:///PATH";
        return false;
    }
    std::string_view rest = location.substr(8);
    if (rest.ends_with('/')) rest.remove_suffix(1);
    // Looked for before the host is split off, since the first colon in USER:PASSWORD@HOST:PORT
    // would otherwise end the host.
    if (rest.find('@') != std::string_view::npos) {
        error = "a Redis address with a user or password is not supported";
        return false;
    }
    std::string_view host;
    std::string_view port;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            error = "a Redis address needs HOST:PORT";
            return false;
        }
        host = rest.substr(1, close - 1);
        port = rest.substr(close + 2);
    } else {
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos) {
            error = "a Redis address needs HOST:PORT";
            return false;
        }
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    // Five digits at most keeps atoi within int: 99999 passes here and is refused by the range
    // below, and text that is not a number becomes 0 and is refused there too.
    const bool digits = !port.empty() && port.size() <= 5 &&
                        std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int number = digits ? std::atoi(std::string(port).c_str()) : 0;
    if (host.empty() || host.find_first_of("/?#") != std::string_view::npos || number < 1 || number > 65535) {
        error = "a Redis address needs a host and a port from 1 to 65535";
        return false;
    }
    out.host = host;
    out.port = number;
    return true;
}

// Owns one context and frees it. It has no lock, so one thread may use it at a time, which the
// pool ensures by handing it to a single caller.
class RedisLeaderboardStore::Connection {
  public:
    explicit Connection(redisContext* c) : c_(c) {}
    ~Connection() { redisFree(c_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The answer, or null when the connection failed (it is then broken).
    Reply Run(std::initializer_list<std::string_view> args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (std::string_view a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        return Reply(static_cast<redisReply*>(
            redisCommandArgv(c_, static_cast<int>(argv.size()), argv.data(), lengths.data())));
    }
    bool Broken() const { return c_->err != 0; }
    std::string Why() const { return c_->errstr; }

  private:
    redisContext* c_;
};

RedisLeaderboardStore::RedisLeaderboardStore(RedisAddress address, RedisTimeouts timeouts)
    : address_(std::move(address)), timeouts_(timeouts) {
    std::random_device random;
    mark_ = std::to_string(random()) + "-" + std::to_string(random());
}

std::unique_ptr<RedisLeaderboardStore> RedisLeaderboardStore::Open(const RedisAddress& address,
                                                                   std::string& error,
                                                                   RedisTimeouts timeouts) {
    std::unique_ptr<RedisLeaderboardStore> store(new RedisLeaderboardStore(address, timeouts));
    auto connection = store->Take(error);
    if (!connection) return nullptr;
    // Tried on a key of its own, so the real board is untouched. The thread starts only after this
    // passes, so a failed open has none to stop.
    Reply r = connection->Run({"EVAL", kCheckScript, "1", "zendrift:leaderboard:check"});
    if (!r || r->type == REDIS_REPLY_ERROR) {
        error = "Redis at " + address.Describe() + " cannot keep the leaderboard (it needs 6.2 or later): " +
                (r ? std::string(r->str, r->len) : connection->Why());
        return nullptr;
    }
    store->Give(std::move(connection));
    store->followThread_ = std::thread([s = store.get()] { s->Follow(); });
    return store;
}

RedisLeaderboardStore::~RedisLeaderboardStore() {
    {
        const std::lock_guard lock(followMutex_);
        stopping_ = true;
        // Follow may be blocked in a read with no time-out; shutting the socket down makes that
        // read fail. The pointer is still good here because Follow clears follower_ under this
        // mutex before it frees the context.
        if (follower_ != nullptr) ::shutdown(follower_->fd, SHUT_RDWR);
    }
    followWake_.notify_all();
    if (followThread_.joinable()) followThread_.join();
}

std::unique_ptr<RedisLeaderboardStore::Connection> RedisLeaderboardStore::Take(std::string& error) {
    {
        const std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    // Connecting may take as long as its time-out, so it is done outside the lock. The pool has no
    // cap: it grows with the number of calls made at the same time.
    redisContext* c = Connect(address_, timeouts_.connect, timeouts_.command, error);
    return c ? std::make_unique<Connection>(c) : nullptr;
}

void RedisLeaderboardStore::Give(std::unique_ptr<Connection> connection) {
    if (connection->Broken()) return;
    const std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(connection));
}

LeaderboardStore::AddResult RedisLeaderboardStore::Store(std::string_view name, int score) {
    AddResult result;
    auto connection = Take(result.error);
    if (!connection) {
        result.status = AddStatus::Unavailable;
        return result;
    }
    const std::string scoreText = std::to_string(score);
    Reply r = connection->Run(
        {"EVAL", kAddScript, "2", kScoresKey, kTiesKey, name, scoreText, kChangedChannel, mark_});
    // No answer does not prove that nothing was stored: the script may have run and only its reply
    // been lost. The connection is not given back, so a late reply cannot be taken for the next
    // command's.
    if (!r) {
        result.status = AddStatus::Unavailable;
        result.error = "Redis at " + address_.Describe() + " did not answer (" + connection->Why() + ")";
        return result;
    }
    Give(std::move(connection));
    if (r->type == REDIS_REPLY_ERROR) {
        const std::string message(r->str, r->len);
        result.status = Transient(message) ? AddStatus::Unavailable : AddStatus::Failed;
        result.error = "Redis refused an add: " + message;
        return result;
    }
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 2 || r->element[0]->type != REDIS_REPLY_INTEGER ||
        r->element[1]->type != REDIS_REPLY_INTEGER) {
        result.error = "Redis answered an add with something other than {stored, best}";
        return result;
    }
    const bool stored = r->element[0]->integer == 1;
    // Counted here because Follow passes over this store's own notice. A kept score changes
    // nothing on the board, so the version stays.
    if (stored) ++version_;
    result.status = stored ? AddStatus::Stored : AddStatus::Kept;
    result.best = static_cast<int>(r->element[1]->integer);
    return result;
}

LeaderboardStore::ListStatus RedisLeaderboardStore::List(int limit, std::vector<LeaderboardRecord>& out,
                                                         std::string& error) {
    auto connection = Take(error);
    if (!connection) return ListStatus::Unavailable;
    // ZREVRANGE counts from 0 and includes its end: limit 10 asks for 0 to 9. limit must be at
    // least 1, since 0 would give -1, which means the last entry and so the whole board.
    const std::string last = std::to_string(limit - 1);
    Reply r = connection->Run({"ZREVRANGE", kScoresKey, "0", last, "WITHSCORES"});
    if (!r) {
        error = "Redis at " + address_.Describe() + " did not answer (" + connection->Why() + ")";
        return ListStatus::Unavailable;
    }
    Give(std::move(connection));
    if (r->type == REDIS_REPLY_ERROR) {
        const std::string message(r->str, r->len);
        error = "Redis refused a list: " + message;
        return Transient(message) ? ListStatus::Unavailable : ListStatus::Failed;
    }
    if (r->type != REDIS_REPLY_ARRAY || r->elements % 2 != 0) {
        error = "Redis answered a list with something other than names and scores";
        return ListStatus::Failed;
    }
    out.reserve(r->elements / 2);
    for (std::size_t i = 0; i < r->elements; i += 2) {
        const redisReply* name = r->element[i];
        const redisReply* rank = r->element[i + 1];
        if (name->type != REDIS_REPLY_STRING || rank->type != REDIS_REPLY_STRING) {
            error = "Redis answered a list with something other than names and scores";
            return ListStatus::Failed;
        }
        std::string text(name->str, name->len);
        const double value = std::strtod(std::string(rank->str, rank->len).c_str(), nullptr);
        const double score = std::floor(value / kTieUnit);
        // Written as a negated range so that a value which is not a number fails as well. Records
        // already appended stay in out when the list fails.
        if (!CheckName(text).empty() || !(score >= 0.0 && score <= 2147483647.0)) {
            error = "the board in Redis holds an entry that is not a player's best score";
            return ListStatus::Failed;
        }
        out.push_back({std::move(text), static_cast<int>(score)});
    }
    return ListStatus::Listed;
}

// Gives -1 for any failure and drops the reason; an empty board gives 0.
long long RedisLeaderboardStore::Count() {
    std::string error;
    auto connection = Take(error);
    if (!connection) return -1;
    Reply r = connection->Run({"ZCARD", kScoresKey});
    if (!r) return -1;
    Give(std::move(connection));
    return r->type == REDIS_REPLY_INTEGER ? r->integer : -1;
}

bool RedisLeaderboardStore::OwnNotice(const redisReply* notice) const {
    // A notice is {"message", channel, text}.
    if (notice == nullptr || notice->type != REDIS_REPLY_ARRAY || notice->elements != 3) return false;
    const redisReply* text = notice->element[2];
    return text->type == REDIS_REPLY_STRING && std::string_view(text->str, text->len) == mark_;
}

std::uint64_t RedisLeaderboardStore::Version() {
    // Without the channel another instance's add could go unseen: never the same twice.
    if (!following_) return ++version_;
    return version_;
}

// Runs until the store is destroyed: connect, subscribe, count notices until the connection fails,
// then try again after 200 ms. During such a gap following_ is false, and Version gives a new
// number on each call.
void RedisLeaderboardStore::Follow() {
    const auto retry = std::chrono::milliseconds(200);
    for (;;) {
        std::string error;
        redisContext* c = Connect(address_, timeouts_.connect, timeouts_.command, error);
        if (c != nullptr) {
            Reply subscribed(static_cast<redisReply*>(redisCommand(c, "SUBSCRIBE %s", kChangedChannel)));
            if (subscribed && subscribed->type == REDIS_REPLY_ARRAY) {
                redisSetTimeout(c, timeval{0, 0});  // wait for notices as long as it takes
                {
                    const std::lock_guard lock(followMutex_);
                    // If the destructor came first it found no socket to shut down, so this
                    // connection must not begin the endless wait.
                    if (!stopping_) follower_ = c;
                }
                if (follower_ == c) {
                    ++version_;  // changes may have been missed while not following
                    // Set after the subscription and the raise above, so whoever sees it true
                    // already gets a number newer than the gap.
                    following_ = true;
                    for (void* raw = nullptr; redisGetReply(c, &raw) == REDIS_OK; raw = nullptr) {
                        // This store's own adds counted when they were made.
                        if (!OwnNotice(static_cast<const redisReply*>(raw))) ++version_;
                        freeReplyObject(raw);
                    }
                    following_ = false;
                    // A change between the loss of the connection and this point brought no
                    // notice, so lists fetched until now count as old.
                    ++version_;
                }
            }
            {
                const std::lock_guard lock(followMutex_);
                follower_ = nullptr;
            }
            redisFree(c);
        }
        std::unique_lock lock(followMutex_);
        // Returns at once when stopping_ is already set, so a wake-up sent before the wait began
        // is not lost.
        if (followWake_.wait_for(lock, retry, [this] { return stopping_; })) return;
    }
}

}  // namespace zd
