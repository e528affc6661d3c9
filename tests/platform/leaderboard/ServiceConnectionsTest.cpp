// What the service does with clients that are slow, busy, or send what a
// well-behaved client never would, on the wire.

#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/leaderboard/LoopbackService.h"
#include "tests/platform/leaderboard/RawHttp.h"

namespace zd {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A complete request with no Connection header. HTTP/1.1 keeps the connection open by default, so
// it can be sent repeatedly on one connection.
constexpr const char* kList = "GET /scores HTTP/1.1\r\nHost: t\r\n\r\n";

// Each row gets a connection of its own, so a refusal that ends one connection cannot affect the
// next row.
TEST(ServiceConnections, RequestsOnTheWireGetTheStatusTheirFramingDeserves) {
    test::LoopbackService service;
    struct Case {
        const char* what;
        std::string request;
        int status;
        // Searched for in the headers and body joined together, so a row can ask for a header such
        // as Allow or for words in the body.
        const char* answerHolds;
    };
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    // The row with 4097 sends no body at all: the refusal must come from the declared length
    // alone. The two equal lengths are refused although they agree.
    const Case cases[] = {
        {"OPTIONS", "OPTIONS /scores HTTP/1.1\r\nHost: t\r\n\r\n", 405, "Allow: GET, HEAD, POST"},
        {"a negative length", "POST /scores HTTP/1.1\r\n" + form + "Content-Length: -5\r\n\r\n", 400,
         "Content-Length must be a whole number"},
        {"a length that is not a number", "POST /scores HTTP/1.1\r\nContent-Length: 5x\r\n\r\nname=", 400,
         "Content-Length must be a whole number"},
        {"two lengths", "POST /scores HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx", 400,
         "given twice"},
        {"a chunked body", "POST /scores HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501,
         "Content-Length"},
        {"a body over the limit", "POST /scores HTTP/1.1\r\nContent-Length: 4097\r\n\r\n", 413, "too large"},
        {"headers over the limit", "GET /scores HTTP/1.1\r\nX-Big: " + std::string(9000, 'a') + "\r\n\r\n",
         431, "too large"},
        {"a request line that is not one", "hello\r\n\r\n", 400, "request was refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RawConnection conn(service.port());
        ASSERT_TRUE(conn.Send(c.request));
        const test::RawAnswer a = conn.Read();
        EXPECT_EQ(a.status, c.status) << a.headers << a.body;
        EXPECT_NE((a.headers + a.body).find(c.answerHolds), std::string::npos) << a.headers << a.body;
    }
}

TEST(ServiceConnections, PipelinedRequestsAndAnInterimContinueAreAnsweredInOrder) {
    test::LoopbackService service;
    test::RawConnection conn(service.port());
    // Content-Length must match the body exactly: name=Al&score=7 is 15 bytes. A wrong count would
    // shift the start of the next request on the same connection.
    const std::string add =
        "POST /scores HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
        "15\r\n\r\n"
        "name=Al&score=7";
    // Three requests go out in one write. The list must already hold Al's 7, which shows that the
    // requests take effect in order as well as being answered in order.
    ASSERT_TRUE(conn.Send(add + kList + "GET /nowhere HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(conn.Read().status, 200);
    EXPECT_NE(conn.Read().body.find(R"({"name":"Al","score":7})"), std::string::npos);
    EXPECT_EQ(conn.Read().status, 404);

    // The client waits for "100 Continue" before it sends the body.
    ASSERT_TRUE(conn.Send(
        "POST /scores HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nExpect: 100-continue\r\n"
        "Content-Length: 16\r\n\r\n"));
    // The interim answer is read before the body is sent, so the service must give it on the
    // headers alone.
    EXPECT_EQ(conn.Read().status, 100);
    ASSERT_TRUE(conn.Send("name=Bo&score=90"));
    const test::RawAnswer added = conn.Read();
    EXPECT_EQ(added.status, 200);
    EXPECT_NE(added.body.find(R"("best":90)"), std::string::npos) << added.body;
    // One more list request works as a probe: a stray answer left on the connection would be read
    // in its place and would not hold Bo.
    ASSERT_TRUE(conn.Send(kList));
    EXPECT_NE(conn.Read().body.find("Bo"), std::string::npos) << "a second interim answer was sent";
}

// Two separate limits are tested on two connections: the first never finishes its request, the
// second finishes one and then stays silent.
TEST(ServiceConnections, ARequestMustArriveWholeInTimeAndAnIdleConnectionIsLetGo) {
    LeaderboardServer::Options options;
    options.limits.requestTimeout = 300ms;
    options.limits.idleTimeout = 300ms;
    test::LoopbackService service(":memory:", options);

    test::RawConnection slow(service.port());
    const auto start = Clock::now();
    ASSERT_TRUE(slow.Send("GET /scores HTTP/1.1\r\n"));
    test::RawAnswer cut;
    // Status 0 means no answer yet. The blank line that ends the headers is never sent, so only
    // the time limit can end this request; 40 rounds of 50 ms bound the loop to about two seconds.
    for (int line = 0; line < 40 && cut.status == 0; ++line) {
        slow.Send("X-Drip: " + std::to_string(line) + "\r\n");  // each line well inside any per-read time-out
        cut = slow.Read(50ms);
    }
    const auto cutAfter = Clock::now() - start;
    EXPECT_EQ(cut.status, 408) << cut.body;
    // The lower bound leaves 10 ms of slack under the 300 ms limit. The upper one shows that the
    // arriving lines do not restart the clock, since the dripping alone could go on for about two
    // seconds.
    EXPECT_GE(cutAfter, 290ms);
    EXPECT_LT(cutAfter, 1000ms);
    EXPECT_TRUE(slow.ClosedWithin(500ms));

    test::RawConnection idle(service.port());
    ASSERT_TRUE(idle.Send(kList));
    EXPECT_EQ(idle.Read().status, 200);
    // Taken once the answer has been read, which may be slightly after the service began its idle
    // wait, hence 290 ms below rather than 300.
    const auto answered = Clock::now();
    EXPECT_TRUE(idle.ClosedWithin(1500ms));
    EXPECT_GE(Clock::now() - answered, 290ms);
}

// With a limit of three, the third answer must announce the close and the connection must then
// really close.
TEST(ServiceConnections, AConnectionIsClosedAfterItsShareOfRequests) {
    LeaderboardServer::Options options;
    options.limits.maxRequestsPerConnection = 3;
    test::LoopbackService service(":memory:", options);
    test::RawConnection conn(service.port());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(conn.Send(kList));
        const test::RawAnswer a = conn.Read();
        EXPECT_EQ(a.status, 200);
        // The equality checks both ways: answers 1 and 2 must not announce a close, and answer 3
        // must.
        EXPECT_EQ(a.Closes(), i == 3) << a.headers;
    }
    EXPECT_TRUE(conn.ClosedWithin(1000ms));
}

// The raw client these tests and the service's fuzz target use: a signal
// that interrupts its wait for an answer or for the close (libFuzzer's timer
// does, every few seconds) is not taken for the service's silence.
TEST(ServiceConnections, AWaitASignalInterruptsGoesOnToItsDeadline) {
    struct sigaction quiet {};  // does nothing, and has no call restarted
    // SIGUSR1 would end the process without a handler. The lambda captures nothing, so it converts
    // to the plain function pointer needed here.
    quiet.sa_handler = [](int) {};
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGUSR1, &quiet, &before), 0);
    LeaderboardServer::Options options;
    options.limits.idleTimeout = 400ms;
    test::LoopbackService service(":memory:", options);
    test::RawConnection conn(service.port());
    // pthread_kill needs the waiting thread itself: a signal sent to the whole process could be
    // taken by another thread and interrupt nothing.
    const pthread_t reader = pthread_self();
    // The steps fall at about 100 ms (signal), 200 ms (end of the request) and 350 ms (second
    // signal). With a 400 ms idle limit the close is due at about 600 ms, so both signals land
    // inside a wait.
    std::thread other([&] {
        std::this_thread::sleep_for(100ms);
        pthread_kill(reader, SIGUSR1);  // while the reader waits for the answer
        std::this_thread::sleep_for(100ms);
        conn.Send("Host: t\r\n\r\n");  // the request's end
        std::this_thread::sleep_for(150ms);
        pthread_kill(reader, SIGUSR1);  // while it waits for the idle connection to close
    });
    ASSERT_TRUE(conn.Send("GET /scores HTTP/1.1\r\n"));
    const auto start = Clock::now();
    EXPECT_EQ(conn.Read(3000ms).status, 200);
    // No answer can exist before the request ends at about 200 ms. A Read that gave up at the
    // first signal would return at about 100 ms with no 200 status.
    EXPECT_GE(Clock::now() - start, 190ms);
    EXPECT_TRUE(conn.ClosedWithin(3000ms));
    EXPECT_GE(Clock::now() - start, 500ms) << "the idle connection closed too early";
    // The join comes before the old handler is restored, because a signal sent after that could
    // meet the default action and end the process.
    other.join();
    sigaction(SIGUSR1, &before, nullptr);
}

// 16 clients trickle requests in a line at a time and 200 keep-alive clients
// ask for the list as fast as they are answered; a new client must still be
// answered at once. Everything is on 127.0.0.1 and the load stops by itself.
TEST(ServiceConnections, SlowAndBusyClientsDoNotDelayAFreshRequest) {
    test::LoopbackService service;
    const int port = service.port();
    // These carry everything the two threads tell each other: the test sets done, and the load
    // thread writes the two counts.
    std::atomic<bool> done{false};
    std::atomic<long> busyAnswers{0};
    std::atomic<int> slowOpen{0};

    std::thread load([&] {
        // The pending text holds received bytes that do not yet make a whole answer, since one
        // recv can end in the middle of an answer.
        struct Busy {
            std::unique_ptr<test::RawConnection> conn;
            std::string pending;
        };
        std::vector<Busy> busy(200);
        // Replaces the connection, drops leftovers of the old one and sends the first request, so
        // a busy client starts with a request under way.
        auto open = [&](Busy& b) {
            b.conn = std::make_unique<test::RawConnection>(port);
            b.pending.clear();
            b.conn->Send(kList);
        };
        for (Busy& b : busy) open(b);
        std::vector<std::unique_ptr<test::RawConnection>> slow;
        for (int i = 0; i < 16; ++i) {
            slow.push_back(std::make_unique<test::RawConnection>(port));
            // Only the request line is sent, so the service is left waiting for the rest of the
            // headers.
            slow.back()->Send("POST /scores HTTP/1.1\r\n");
        }
        auto nextDrip = Clock::now();
        const auto end = Clock::now() + 10s;  // a bound, should the test's own stop never come
        std::vector<pollfd> fds(busy.size());
        while (!done && Clock::now() < end) {
            if (Clock::now() >= nextDrip) {
                int alive = 0;
                // Counts the connections that still accept data in this round. The test later
                // requires all 16.
                for (auto& s : slow) alive += s->Send("X-Drip: 1\r\n") ? 1 : 0;
                slowOpen = alive;
                // Advances from the planned time rather than from now, so a late round does not
                // slow the average rate.
                nextDrip += 100ms;
            }
            // Rebuilt every round because open may have given a client a new descriptor. Entry i
            // must belong to client i, as the loop below relies on it.
            for (std::size_t i = 0; i < busy.size(); ++i) fds[i] = {busy[i].conn->fd(), POLLIN, 0};
            // The 10 ms time-out brings the loop back to the stop flag and the next drip even when
            // no answer arrives.
            if (poll(fds.data(), fds.size(), 10) <= 0) continue;
            for (std::size_t i = 0; i < busy.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Busy& b = busy[i];
                char buffer[8192];
                const ssize_t n = recv(b.conn->fd(), buffer, sizeof buffer, 0);
                if (n <= 0) {
                    open(b);  // the service let it go (its share of requests): come straight back
                    continue;
                }
                b.pending.append(buffer, static_cast<std::size_t>(n));
                // One recv can complete several answers, so they are taken until status 0 says
                // none is whole. Each brings one new request unless it announces a close; the
                // close is then seen as n <= 0 above and the client reopens.
                for (test::RawAnswer a; (a = test::TakeAnswer(b.pending)).status != 0;) {
                    ++busyAnswers;
                    if (!a.Closes()) b.conn->Send(kList);
                }
            }
        }
    });

    std::this_thread::sleep_for(300ms);  // every client connected and busy
    // Answers from the warm-up are subtracted later, so only load during the ten fresh requests
    // counts.
    const long before = busyAnswers;
    std::vector<std::chrono::microseconds> waits;
    for (int i = 0; i < 10; ++i) {
        // Started before connecting, so the time to be accepted is part of the measured wait.
        const auto start = Clock::now();
        test::RawConnection fresh(port);
        ASSERT_TRUE(fresh.Send(kList));
        const test::RawAnswer a = fresh.Read(3000ms);
        waits.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
        EXPECT_EQ(a.status, 200);
        std::this_thread::sleep_for(30ms);
    }
    const long during = busyAnswers - before;
    const int slowStillOpen = slowOpen;
    done = true;
    load.join();

    std::chrono::microseconds worst{0};
    // The slowest request is judged, not the average, which could hide one stalled client among
    // ten.
    for (const auto w : waits) worst = std::max(worst, w);
    EXPECT_LT(worst, 200ms) << "the slowest fresh request took " << worst.count() << " us";
    // This check and the next guard against an empty success: without real load, the fresh
    // requests would be quick anyway.
    EXPECT_GT(during, 1000) << "the busy clients were not kept busy";
    EXPECT_EQ(slowStillOpen, 16) << "the slow clients were not all holding their connections";
    std::printf("fresh requests: slowest %lld us; busy answers meanwhile: %ld\n",
                static_cast<long long>(worst.count()), during);
}

}  // namespace
}  // namespace zd
