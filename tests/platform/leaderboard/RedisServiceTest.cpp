// The leaderboard service on Redis: addresses, several stateless instances on
// one server, a server that goes away and comes back, and list answers that
// cost no query between two adds. Every server is a real redis-server the
// test starts on loopback.

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/leaderboard/RedisLeaderboardStore.h"
#include "tests/platform/leaderboard/LoopbackService.h"
#include "tests/platform/leaderboard/RedisServer.h"

namespace zd {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Each row is parsed on its own. An accepted address must describe itself in its normal form, and
// a refused one must come with some error text.
TEST(RedisAddress, ReadsHostAndPortOrASocketAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        const char* describe;
    };
    // A lone trailing slash is accepted and dropped, so the second row is described without it,
    // while anything after the slash, such as /2, is refused. The port is required and must lie in
    // 1 to 65535: the rows with 0 and 65536 sit just outside that range.
    const Case cases[] = {
        {"redis://127.0.0.1:6379", true, "redis://127.0.0.1:6379"},
        {"redis://cache.local:7000/", true, "redis://cache.local:7000"},
        {"redis://[::1]:6380", true, "redis://[::1]:6380"},
        {"unix:///run/redis/r.sock", true, "unix:///run/redis/r.sock"},
        {"redis://127.0.0.1", false, ""},
        {"redis://127.0.0.1:", false, ""},
        {"redis://:6379", false, ""},
        {"redis://h:0", false, ""},
        {"redis://h:65536", false, ""},
        {"redis://h:63x9", false, ""},
        {"redis://user:secret@h:6379", false, ""},
        {"redis://h:6379/2", false, ""},
        {"unix://relative.sock", false, ""},
        {"http://h:6379", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both are made anew for each row, so an error left by an earlier row cannot satisfy the
        // check for a non-empty one.
        RedisAddress address;
        std::string error;
        EXPECT_EQ(ParseRedisAddress(c.text, address, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(address.Describe(), c.describe);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// A failed open is recorded with EXPECT and a null store is returned, because googletest's ASSERT
// macros cannot be used in a function that returns a value.
std::unique_ptr<LeaderboardStore> OpenOn(const test::RedisServer& redis) {
    std::string error;
    auto store = RedisLeaderboardStore::Open(redis.Tcp(), error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Returns 0 when no HTTP answer came at all. No real status is 0, so a comparison with 200 fails
// cleanly instead of reading through a null result.
int Add(httplib::Client& http, const std::string& form) {
    auto r = http.Post("/scores", form, "application/x-www-form-urlencoded");
    return r ? r->status : 0;
}

// Waits (bounded) for a list answer that holds `piece`.
bool ListShows(httplib::Client& http, const std::string& piece) {
    // 200 tries with 5 ms between them bound the wait to about a second plus the time of the
    // requests.
    for (int i = 0; i < 200; ++i) {
        auto r = http.Get("/scores");
        if (r && r->status == 200 && r->body.find(piece) != std::string::npos) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Two services, each with its own store, share one server. Adds go in through one and are looked
// for through the other, in both directions.
TEST(RedisService, InstancesOnOneServerSeeEachOthersAdds) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ping()) << redis.Log();
    test::LoopbackService a(OpenOn(redis), {});
    test::LoopbackService b(OpenOn(redis), {});
    httplib::Client toA("127.0.0.1", a.port());
    httplib::Client toB("127.0.0.1", b.port());

    // Without this first list, B could pass the next check simply by making its very first query
    // after A's add.
    ASSERT_TRUE(ListShows(toB, R"({"scores":[]})"));  // B has a list answer kept
    EXPECT_EQ(Add(toA, "name=Al&score=40"), 200);
    EXPECT_TRUE(ListShows(toB, R"({"name":"Al","score":40})")) << "B kept a list from before A's add";
    EXPECT_EQ(Add(toB, "name=Bo&score=90"), 200);
    // The opening bracket belongs to the text looked for: it pins Bo's 90 to first place, ahead of
    // Al's 40.
    EXPECT_TRUE(ListShows(toA, R"([{"name":"Bo","score":90},{"name":"Al","score":40}])"));
    // Bo's 90 was added through B, so A can only answer a lower 60 with best 90 if it takes the
    // best score from the shared server.
    auto kept = toA.Post("/scores", "name=Bo&score=60", "application/x-www-form-urlencoded");
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->body.find(R"("best":90)"), std::string::npos) << kept->body;
}

TEST(RedisService, AServerThatGoesAwayIsAnswered503AtOnceAndTheServiceRecovers) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ping()) << redis.Log();
    test::LoopbackService service(OpenOn(redis), {});
    httplib::Client http("127.0.0.1", service.port());
    // An add succeeds first, so what follows tests the loss of a server that was working.
    ASSERT_EQ(Add(http, "name=Al&score=40"), 200);

    redis.Kill();
    // Reading and writing are both tried while the server is down, and each must give the same 503
    // with a Retry-After header.
    for (const bool list : {true, false}) {
        SCOPED_TRACE(list ? "list" : "add");
        const auto start = Clock::now();
        auto r = list ? http.Get("/scores")
                      : http.Post("/scores", "name=Al&score=50", "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 503);
        EXPECT_EQ(r->get_header_value("Retry-After"), "1");
        EXPECT_NE(r->body.find("unavailable"), std::string::npos) << r->body;
        // The clock starts before the request is sent, so the bound covers the whole round trip.
        EXPECT_LT(Clock::now() - start, 1500ms);
    }

    ASSERT_TRUE(redis.Start()) << redis.Log();
    bool back = false;
    // The service is not reopened, so it has to find the server again by itself. Sending the same
    // name and score repeatedly does no harm: the best score stays 70 however many of the adds
    // land.
    for (int i = 0; i < 100 && !back; ++i) {
        back = Add(http, "name=Cy&score=70") == 200;
        if (!back) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(back) << "the service did not recover when Redis came back";
    EXPECT_TRUE(ListShows(http, R"({"name":"Cy","score":70})"));
}

TEST(RedisService, ListAnswersCostNoQueryUntilTheNextAdd) {
    test::RedisServer redis;
    ASSERT_TRUE(redis.Ping()) << redis.Log();
    auto store = OpenOn(redis);
    // The raw pointer is taken before the store is moved into the service. Moving a unique_ptr
    // hands over ownership but leaves the object where it is.
    auto* redisStore = static_cast<RedisLeaderboardStore*>(store.get());
    for (int i = 0; i < 200 && !redisStore->Following(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(redisStore->Following());
    test::LoopbackService service(std::move(store), {});
    httplib::Client http("127.0.0.1", service.port());
    ASSERT_EQ(Add(http, "name=Al&score=40"), 200);
    ASSERT_TRUE(ListShows(http, "Al"));
    // The service's own adds come back on the channel of changes: each must
    // count once, or a list made between an add and its notice is made again.
    const std::uint64_t start = redisStore->Version();
    // The scores run from 41 to 50, so every add raises Cy's best. Ten adds must move the version
    // by exactly 10; counting both the add and its notice would move it by 20.
    for (int i = 1; i <= 10; ++i) ASSERT_EQ(Add(http, "name=Cy&score=" + std::to_string(40 + i)), 200);
    std::this_thread::sleep_for(100ms);  // the notices have come back by now
    EXPECT_EQ(redisStore->Version(), start + 10) << "the service's own adds counted twice";
    // This puts a list made after the last add in place before the baseline is read, or the first
    // of the 50 requests below could cost a query.
    ASSERT_TRUE(ListShows(http, "Cy"));

    // The count comes from the server's own statistics for ZREVRANGE, not from anything the
    // service reports.
    auto lists = [&] { return redis.Number("INFO commandstats", "cmdstat_zrevrange:calls="); };
    const long long before = lists();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(http.Get("/scores")->status, 200);
    EXPECT_EQ(lists(), before) << "list answers between two adds queried Redis";
    ASSERT_EQ(Add(http, "name=Bo&score=60"), 200);
    EXPECT_TRUE(ListShows(http, "Bo"));
    // The count has to rise after an add. This shows that the counter does react to list queries,
    // so the equality above means something.
    EXPECT_GT(lists(), before);
}

// Opening must fail with a null store within the time bound, and the error must name the address
// that was tried.
TEST(RedisService, NoServerAtTheAddressIsAClearErrorAtOpen) {
    std::string error;
    const auto start = Clock::now();
    EXPECT_FALSE(RedisLeaderboardStore::Open({"127.0.0.1", test::FreeLoopbackPort(), ""}, error));
    EXPECT_LT(Clock::now() - start, 1500ms);
    // The text is matched only up to the colon, since the port differs from run to run.
    EXPECT_NE(error.find("cannot reach Redis at redis://127.0.0.1:"), std::string::npos) << error;
}

}  // namespace
}  // namespace zd
