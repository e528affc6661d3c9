// The game's leaderboard client in an engine, against the real service on
// loopback, a service that is down or hung, one that answers garbage, and
// the embedded local leaderboard.

#include "platform/leaderboard/LeaderboardClient.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/leaderboard/LeaderboardWorker.h"
#include "platform/leaderboard/LocalLeaderboardTransport.h"
#include "platform/services/Log.h"
#include "tests/platform/leaderboard/LoopbackService.h"
#include "tests/platform/services/TempDir.h"

namespace zd {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct ClientFixture : ::testing::Test {
    CapturedLog* log = nullptr;
    std::unique_ptr<Engine> engine = test::EngineBuilder().Log(log).Make();

    LeaderboardClient& MakeClient(const std::string& address, const std::string& name = "Leaderboard") {
        auto* c = engine->CreateNode(name)->AddComponent<LeaderboardClient>();
        c->serviceAddress = address;
        return *c;
    }
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return test::TickUntil(*engine, done, limit);
    }
    // Engine frames (real seconds for the client) without waiting on the worker.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
};

// A port on loopback that nothing listens on.
int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// A service that takes connections (the kernel's backlog does) and never answers.
struct HungService {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    HungService() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 16);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~HungService() { close(fd); }
};

TEST_F(ClientFixture, SubmitsAndListsThroughTheServiceOnLoopback) {
    test::LoopbackService service;
    service.store().Add("Al", 900);
    service.store().Add("Cy", 10);
    LeaderboardClient& client = MakeClient(service.address());
    EXPECT_EQ(client.ToListHighToLow(), nullptr);  // nothing before a list arrives

    ASSERT_TRUE(Until([&] { return client.ToListHighToLow() != nullptr; }));  // asked for at Start
    EXPECT_EQ(*client.ToListHighToLow(), (std::vector<LeaderboardRecord>{{"Al", 900}, {"Cy", 10}}));

    // A name with spaces, ampersands and quotes goes through as it is.
    const std::string name = "Bea \"Ace\" O'Kis & co = 1&score=9";
    const std::uint32_t before = client.listVersion();
    ASSERT_TRUE(client.AddScore(name, 500));
    ASSERT_TRUE(Until([&] { return client.listVersion() > before; }));  // a new list follows the submission
    EXPECT_EQ(*client.ToListHighToLow(),
              (std::vector<LeaderboardRecord>{{"Al", 900}, {name, 500}, {"Cy", 10}}));
    std::vector<LeaderboardRecord> stored;
    std::string error;
    ASSERT_EQ(service.store().Top(10, stored, error), LeaderboardStore::ListStatus::Listed);
    EXPECT_EQ(stored[1], (LeaderboardRecord{name, 500}));
    EXPECT_EQ(service.store().Count(), 3);
    EXPECT_TRUE(client.lastError().empty()) << client.lastError();
    engine.reset();  // closes the client's connection before the service stops
}

// Counts the calls that reach the leaderboard; runs on the worker thread.
class CountingTransport final : public LeaderboardTransport {
  public:
    LeaderboardReply Submit(std::string_view name, int score) override {
        {
            const std::lock_guard lock(mutex_);
            submits_.emplace_back(name, score);
        }
        if (failing_) return {false, "the service is away", {}, 0};
        return inner_.Submit(name, score);
    }
    LeaderboardReply Fetch(int limit) override { return inner_.Fetch(limit); }
    std::vector<std::pair<std::string, int>> submits() const {
        const std::lock_guard lock(mutex_);
        return submits_;
    }
    std::atomic<bool> failing_{false};

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, int>> submits_;
    LocalLeaderboardTransport inner_{":memory:"};
};

TEST_F(ClientFixture, RefusesSubmissionsThatFollowTooCloselySoADrawLoopSendsOnce) {
    LeaderboardClient& client = MakeClient("");
    auto transport = std::make_shared<CountingTransport>();
    client.UseTransport(transport);
    // Long intervals in frames of 1/60 s, so that waiting for the worker (a few frames) cannot pass them.
    client.minSubmitInterval = 20.0f;  // 1200 frames
    client.retryInterval = 50.0f;      // 3000 frames
    auto& worker = engine->Get<LeaderboardWorker>();
    auto settle = [&] { return Until([&] { return worker.pending() == 0 && !client.submitting(); }); };

    // Thirty seconds of a screen submitting at every frame: one submission.
    int accepted = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        accepted += client.AddScore("No_FB_Login", 120) ? 1 : 0;
        engine->Tick();
        if (frame == 0) {
            ASSERT_TRUE(settle());
        }
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(transport->submits().size(), 1u);

    // Another pair is still refused within the interval of the last one sent.
    ASSERT_TRUE(client.AddScore("No_FB_Login", 130));
    EXPECT_FALSE(client.AddScore("No_FB_Login", 140));  // one on its way
    ASSERT_TRUE(settle());
    EXPECT_FALSE(client.AddScore("No_FB_Login", 140));  // too soon after the last
    Frames(1201);
    EXPECT_TRUE(client.AddScore("No_FB_Login", 140));
    ASSERT_TRUE(settle());

    // A failed submission is tried again, but only after the retry interval.
    transport->failing_ = true;
    Frames(1201);
    ASSERT_TRUE(client.AddScore("Bea", 50));
    ASSERT_TRUE(settle());
    EXPECT_EQ(client.lastError(), "the service is away");
    EXPECT_FALSE(client.AddScore("Bea", 50));
    Frames(1201);
    EXPECT_FALSE(client.AddScore("Bea", 50));  // past the submit interval, not yet the retry interval
    Frames(1800);
    transport->failing_ = false;
    EXPECT_TRUE(client.AddScore("Bea", 50));
    ASSERT_TRUE(settle());
    EXPECT_EQ(
        transport->submits(),
        (std::vector<std::pair<std::string, int>>{
            {"No_FB_Login", 120}, {"No_FB_Login", 130}, {"No_FB_Login", 140}, {"Bea", 50}, {"Bea", 50}}));
    EXPECT_EQ(log->CountContaining("the service is away"), 1u);
}

TEST_F(ClientFixture, AServiceThatIsDownLeavesNoListAndTheFramesRunOn) {
    LeaderboardClient& client = MakeClient("http://127.0.0.1:" + std::to_string(ClosedPort()));
    client.retryInterval = 1.0f;
    EXPECT_TRUE(client.AddScore("No_FB_Login", 70));
    ASSERT_TRUE(Until([&] { return !client.lastError().empty() && !client.submitting(); }));
    EXPECT_NE(client.lastError().find("cannot reach the leaderboard service"), std::string::npos)
        << client.lastError();
    const int framesBefore = engine->time().frameCount;
    const auto start = Clock::now();
    for (int i = 0; i < 600; ++i) engine->Tick();  // ten seconds: the list is asked for again every second
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(engine->time().frameCount, framesBefore + 600);
    EXPECT_EQ(client.ToListHighToLow(), nullptr);
    // The failure is told once, not at every retry.
    EXPECT_EQ(log->CountContaining("cannot reach the leaderboard service"), 1u);
}

TEST_F(ClientFixture, AServiceThatNeverAnswersTimesOutWithoutHoldingAFrame) {
    HungService hung;
    LeaderboardClient& client = MakeClient("http://127.0.0.1:" + std::to_string(hung.port));
    client.timeout = 0.3f;
    auto slowest = Clock::duration::zero();
    const bool failed = Until(
        [&] {
            const auto t = Clock::now();
            engine->Tick();
            slowest = std::max(slowest, Clock::now() - t);
            return !client.lastError().empty();
        },
        5000ms);
    ASSERT_TRUE(failed);
    EXPECT_LT(slowest, 100ms) << "a frame waited for the service";
    EXPECT_EQ(client.ToListHighToLow(), nullptr);

    // Ending the engine while a call hangs cancels it rather than waiting for it.
    client.timeout = 10.0f;
    auto& other = MakeClient("http://127.0.0.1:" + std::to_string(hung.port), "Other");
    other.timeout = 10.0f;
    Frames(2);
    ASSERT_TRUE(other.loading());
    const auto t = Clock::now();
    engine.reset();
    EXPECT_LT(Clock::now() - t, 3s);
}

TEST_F(ClientFixture, AnswersThatAreGarbageOrTooLargeAreRefused) {
    httplib::Server bad;
    bad.Get("/garbage/scores", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>502 Bad Gateway</html>", "text/html");
    });
    bad.Post("/garbage/scores", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"best\":\"lots\"}", "application/json");
    });
    bad.Get("/big/scores", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"scores":[{"name":")" + std::string(1 << 20, 'x') + R"(","score":1}]})",
                        "application/json");
    });
    bad.Get("/endless/scores", [](const httplib::Request&, httplib::Response& res) {
        // No declared length: only the bound on what is read stops it.
        res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
            static const std::string chunk(16 * 1024, '[');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    const int port = bad.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { bad.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    LeaderboardClient& garbage = MakeClient(base + "/garbage", "Garbage");
    LeaderboardClient& big = MakeClient(base + "/big", "Big");
    LeaderboardClient& endless = MakeClient(base + "/endless", "Endless");
    EXPECT_TRUE(garbage.AddScore("No_FB_Login", 5));
    const bool done = Until([&] {
        return !garbage.lastError().empty() && !garbage.submitting() && !garbage.loading() &&
               !big.lastError().empty() && !endless.lastError().empty();
    });
    ASSERT_TRUE(done);
    for (LeaderboardClient* c : {&garbage, &big, &endless}) {
        SCOPED_TRACE(c->node().name);
        EXPECT_EQ(c->ToListHighToLow(), nullptr);
    }
    EXPECT_EQ(log->CountContaining("list was refused: the list is not a JSON object"), 1u);
    EXPECT_EQ(log->CountContaining("not {\"best\": whole number}"), 1u);
    EXPECT_NE(big.lastError().find("larger than 65536 bytes"), std::string::npos) << big.lastError();
    EXPECT_NE(endless.lastError().find("larger than 65536 bytes"), std::string::npos) << endless.lastError();
    engine.reset();  // closes the clients' connections before the service stops
    bad.stop();
    serving.join();
}

TEST_F(ClientFixture, WithoutAServiceAddressTheEmbeddedLeaderboardKeepsScoresInALocalFile) {
    test::TempDir dir;
    {
        LeaderboardClient& client = MakeClient("");
        client.localFile = (dir / "leaderboard.db").string();
        ASSERT_TRUE(Until([&] { return client.ToListHighToLow() != nullptr; }));
        EXPECT_TRUE(client.ToListHighToLow()->empty());
        ASSERT_TRUE(client.AddScore("Bea & \"Al\"", 250));
        ASSERT_TRUE(Until([&] { return !client.ToListHighToLow()->empty(); }));
    }
    engine = test::EngineBuilder().Log(log).Make();  // a later run of the game
    LeaderboardClient& later = MakeClient("");
    later.localFile = (dir / "leaderboard.db").string();
    ASSERT_TRUE(Until([&] { return later.ToListHighToLow() != nullptr; }));
    EXPECT_EQ(*later.ToListHighToLow(), (std::vector<LeaderboardRecord>{{"Bea & \"Al\"", 250}}));
}

TEST_F(ClientFixture, WithoutALocalFileTheBoardFollowsTheSettingsToTheirFileOrIntoMemory) {
    test::TempDir dir;
    test::TempDir defaultDir;  // where the default settings path would put it
    const char* before = std::getenv("ZENDRIFT_DATA_DIR");
    const std::string kept = before ? before : "";
    setenv("ZENDRIFT_DATA_DIR", defaultDir.Path().c_str(), 1);
    for (bool inFile : {false, true}) {
        SCOPED_TRACE(inFile ? "settings in a file" : "settings in memory");
        engine = inFile ? test::EngineBuilder().Log(log).SettingsFile(dir / "settings.db").Make()
                        : test::EngineBuilder().Log(log).Make();
        LeaderboardClient& client = MakeClient("");
        ASSERT_TRUE(Until([&] { return client.ToListHighToLow() != nullptr; }));
        ASSERT_TRUE(client.AddScore("Bea", 250));
        ASSERT_TRUE(Until([&] { return !client.ToListHighToLow()->empty(); }));
        EXPECT_EQ(std::filesystem::exists(dir / "leaderboard.db"), inFile);
        EXPECT_FALSE(std::filesystem::exists(defaultDir / "leaderboard.db"));
    }
    if (before)
        setenv("ZENDRIFT_DATA_DIR", kept.c_str(), 1);
    else
        unsetenv("ZENDRIFT_DATA_DIR");
}

// ZENDRIFT_LEADERBOARD, set and not empty, points every scene's client at
// one service (the browser's page sets it from its own address), whatever
// address the scene gives, and leaves the scene's setting as it is.
TEST_F(ClientFixture, TheEnvironmentsAddressReplacesTheScenes) {
    test::LoopbackService service;
    service.store().Add("Al", 900);
    const std::string down = "http://127.0.0.1:" + std::to_string(ClosedPort());
    const std::vector<LeaderboardRecord> served{{"Al", 900}};
    struct Case {
        const char* what;
        std::string scene, environment;
        std::optional<std::vector<LeaderboardRecord>> listed;  // none: no list ever
    };
    const Case cases[] = {
        {"a scene on the embedded board", "", service.address(), served},
        {"a scene naming a service that is down", down, service.address(), served},
        {"an empty variable keeps the scene's embedded board", "", "", std::vector<LeaderboardRecord>{}},
        {"an empty variable keeps the scene's service", service.address(), "", served},
        {"an unusable variable is reported, not the scene's", service.address(), "ftp://127.0.0.1",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine = test::EngineBuilder().Log(log).Make();
        setenv("ZENDRIFT_LEADERBOARD", c.environment.c_str(), 1);
        LeaderboardClient& client = MakeClient(c.scene);
        if (c.listed) {
            EXPECT_TRUE(Until([&] { return client.ToListHighToLow() != nullptr; }));
        } else {
            Frames(3);
        }
        unsetenv("ZENDRIFT_LEADERBOARD");
        const std::vector<LeaderboardRecord>* listed = client.ToListHighToLow();
        EXPECT_EQ(listed ? std::optional(*listed) : std::nullopt, c.listed);
        EXPECT_EQ(log->CountContaining("serviceAddress \"" + c.environment + "\" is not usable"),
                  c.listed ? 0u : 1u);
        EXPECT_EQ(client.serviceAddress, c.scene);
    }
    engine.reset();
}

TEST_F(ClientFixture, AnAddressThatIsNotAServiceAddressIsReportedAndNothingIsSent) {
    LeaderboardClient& client = MakeClient("http://scores.example.org/board?key=1");
    Frames(3);
    EXPECT_EQ(log->CountContaining("serviceAddress \"http://scores.example.org/board?key=1\" is not usable"),
              1u);
    EXPECT_FALSE(client.AddScore("No_FB_Login", 1));
    EXPECT_EQ(engine->Get<LeaderboardWorker>().pending(), 0u);
    EXPECT_EQ(client.ToListHighToLow(), nullptr);
}

TEST_F(ClientFixture, OverlongNamesAreCutOnACharacterAndBrokenOnesRefused) {
    LeaderboardClient& client = MakeClient("");
    auto transport = std::make_shared<CountingTransport>();
    client.UseTransport(transport);
    std::string name(63, 'a');
    name += "é and more";  // the cut falls inside 'é'
    ASSERT_TRUE(client.AddScore(name, 1));
    ASSERT_TRUE(Until([&] { return !client.submitting(); }));
    ASSERT_EQ(transport->submits().size(), 1u);
    EXPECT_EQ(transport->submits()[0].first, std::string(63, 'a'));
    Frames(121);  // past the default 2 s between submissions
    EXPECT_FALSE(client.AddScore("bad\nname", 1));
    EXPECT_FALSE(client.AddScore("fine", -1));
    EXPECT_EQ(transport->submits().size(), 1u);
    EXPECT_EQ(log->CountContaining("cannot be submitted: the name holds a control character"), 1u);
}

}  // namespace
}  // namespace zd
