// The service's HTTP answers, through a plain HTTP client.

#include <httplib.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/platform/leaderboard/LoopbackService.h"

namespace zd {
namespace {

// Starts the leaderboard server inside the test process and checks it from outside with an HTTP
// client. The main test sends a table of requests to one service, so its rows share a store and
// later rows depend on what earlier ones stored. Each row gives a request, the status it must get
// and a piece of text its answer must contain. The other tests check that a stop made before the
// run is kept, and that the default options leave the service reachable on loopback but not on the
// machine's other address.
struct Ask {
    const char* what;
    const char* method;
    std::string path;
    // Sent with POST rows only; GET and DELETE rows leave this and the body empty.
    std::string contentType;
    std::string body;
    int status;
    // Matched as plain text, so key order and spacing count, and quotes inside an error message
    // must be written as JSON escapes them.
    const char* answerHolds;  // a piece of the JSON answer
};

TEST(LeaderboardService, AnswersAddsAndListsAndRefusesBadRequestsWithAClearStatus) {
    test::LoopbackService service;
    httplib::Client http("127.0.0.1", service.port());
    const std::string form = "application/x-www-form-urlencoded";
    // Order matters: the first row stores 120 for Bea Kis, the second offers 90 and gets 120 back,
    // and the list rows need both players already on the board.
    const Ask asks[] = {
        {"a new name", "POST", "/scores", form, "name=Bea%20Kis&score=120", 200,
         R"("best":120,"name":"Bea Kis","stored":true)"},
        {"a lower score keeps the best", "POST", "/scores", form, "score=90&name=Bea+Kis", 200,
         R"("best":120,"name":"Bea Kis","stored":false)"},
        {"another player", "POST", "/scores", form, "name=Al&score=300&version=2", 200, R"("best":300)"},
        {"the list, high to low", "GET", "/scores", "", "", 200,
         R"({"scores":[{"name":"Al","score":300},{"name":"Bea Kis","score":120}]})"},
        {"a short list", "GET", "/scores?limit=1", "", "", 200, R"({"scores":[{"name":"Al","score":300}]})"},
        {"limit 0", "GET", "/scores?limit=0", "", "", 400, "limit must be from 1 to 100"},
        {"limit 101", "GET", "/scores?limit=101", "", "", 400, "limit must be from 1 to 100"},
        {"limit not a number", "GET", "/scores?limit=ten", "", "", 400, "limit must be"},
        {"limit twice", "GET", "/scores?limit=1&limit=2", "", "", 400, "given twice"},
        {"no name", "POST", "/scores", form, "score=5", 400, "needs \\\"name\\\" and \\\"score\\\""},
        {"an empty name", "POST", "/scores", form, "name=&score=5", 400, "the name is empty"},
        {"a name twice", "POST", "/scores", form, "name=a&name=b&score=5", 400, "given twice"},
        {"a control character", "POST", "/scores", form, "name=a%0Ab&score=5", 400, "control character"},
        {"a negative score", "POST", "/scores", form, "name=a&score=-5", 400, "whole number from 0"},
        {"a score too large", "POST", "/scores", form, "name=a&score=2147483648", 400, "whole number from 0"},
        {"a fractional score", "POST", "/scores", form, "name=a&score=1.5", 400, "must be a whole number"},
        {"a broken escape", "POST", "/scores", form, "name=%G1&score=5", 400, "malformed"},
        {"not a form", "POST", "/scores", "application/json", R"({"name":"a","score":5})", 415, "as a form"},
        {"a body too large", "POST", "/scores", form, "name=" + std::string(5000, 'a') + "&score=1", 413,
         "too large"},
        {"another path", "GET", "/admin", "", "", 404, "no such path"},
        {"another method", "DELETE", "/scores", "", "", 405, "use GET to list and POST to add"},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.what);
        // The method is wrapped in a std::string because comparing two char pointers would compare
        // addresses. Whatever is neither GET nor POST goes out as DELETE.
        httplib::Result r = std::string(a.method) == "GET" ? http.Get(a.path.c_str())
                            : std::string(a.method) == "POST"
                                ? http.Post(a.path.c_str(), a.body, a.contentType.c_str())
                                : http.Delete(a.path.c_str());
        // An empty result means that no HTTP answer came at all, so the test must end here, before
        // the lines below dereference it.
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->status, a.status);
        // Refusals are held to this too: a 404 or 413 must also answer in JSON.
        EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
        EXPECT_NE(r->body.find(a.answerHolds), std::string::npos) << r->body;
    }
    EXPECT_EQ(service.store().Count(), 2);  // nothing refused was stored
}

// An address of this machine other than loopback, or empty.
std::string OtherLocalAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        // An interface may have no address, and only an AF_INET entry may be read as a sockaddr_in
        // below.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        // Searching backwards from position 0 can match only at the start, so this skips all of
        // 127.x.x.x, not just 127.0.0.1.
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) && std::string(text).rfind("127.", 0) != 0)
            found = text;
    }
    freeifaddrs(list);
    return found;
}

// A stop that comes before the service runs (a signal at start, a test done
// before its first request) is not lost: Run returns at once.
TEST(LeaderboardService, AStopBeforeItRunsIsKept) {
    std::string error;
    std::unique_ptr<LeaderboardStore> store = LeaderboardStore::Open(":memory:", error);
    ASSERT_TRUE(store) << error;
    // Shared with the thread below, so that a Run which never returns still has a live server
    // after this test has ended.
    auto server = std::make_shared<LeaderboardServer>(*store, LeaderboardServer::Options{});
    ASSERT_GT(server->Bind(error), 0) << error;
    server->Stop();
    auto ran = std::make_shared<std::promise<bool>>();
    std::future<bool> returned = ran->get_future();
    // The lambda copies both shared pointers; references to locals would dangle once the thread is
    // detached.
    std::thread running([server, ran] { ran->set_value(server->Run()); });
    if (returned.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Left to serve on, with its store, so that the test fails instead of hanging.
        running.detach();
        // Gives up ownership without destroying the store, which the detached thread's server may
        // still be using.
        static_cast<void>(store.release());
        FAIL() << "Run kept serving after Stop";
    }
    running.join();
    // Run must also report success when the stop came first.
    EXPECT_TRUE(returned.get());
}

TEST(LeaderboardService, ListensOnLoopbackOnlyByDefault) {
    test::LoopbackService service;
    httplib::Client loopback("127.0.0.1", service.port());
    // Shows that the service is up, so that a failure on the other address below can't come from a
    // server that isn't running.
    ASSERT_TRUE(loopback.Get("/scores"));
    const std::string other = OtherLocalAddress();
    if (other.empty()) GTEST_SKIP() << "this machine has no address but loopback";
    httplib::Client outside(other, service.port());
    // Keeps the test short where a connection attempt is silently dropped rather than refused.
    outside.set_connection_timeout(std::chrono::seconds(1));
    EXPECT_FALSE(outside.Get("/scores")) << "the service answered on " << other;
}

}  // namespace
}  // namespace zd
