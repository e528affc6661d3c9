// The leaderboard service program: its command line, and the program itself
// run as a child process on loopback.

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/ServerOptions.h"
#include "tests/platform/leaderboard/ChildProcess.h"
#include "tests/platform/leaderboard/RedisServer.h"
#include "tests/platform/services/TempDir.h"

namespace {

using zd_server::ParseServerOptions;

// Taking the vector by value lets a test write its arguments as a braced list. The list starts
// with the first option, without a program name.
std::optional<zd_server::ServerOptions> Parse(std::vector<const char*> args, std::string& error) {
    return ParseServerOptions(args, error);
}

// An empty result means the arguments were refused and error says why.
TEST(ServerOptions, DefaultToLoopbackAndRefuseWhatTheyCannotUse) {
    std::string error;
    const auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->host, "127.0.0.1");
    EXPECT_EQ(defaults->port, 8780);
    EXPECT_EQ(defaults->database, "leaderboard.db");

    const auto set =
        Parse({"--db", "/tmp/x.db", "--host", "0.0.0.0", "--port", "9000", "--threads", "2"}, error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->database, "/tmp/x.db");
    EXPECT_EQ(set->host, "0.0.0.0");
    EXPECT_EQ(set->port, 9000);
    EXPECT_EQ(set->threads, 2);
    // Asking for help is a successful parse with a flag set, not an error.
    EXPECT_TRUE(Parse({"--help"}, error)->help);
    EXPECT_EQ(Parse({"--store", "redis://10.0.0.5:6379"}, error)->store, "redis://10.0.0.5:6379");

    // Each row pairs a command line with a part of the message it must produce. The port rows sit
    // just outside the range, 0 and 65536 around 1 to 65535, and 80x shows that digits followed by
    // anything else are not a number. A bare word such as 8780 is refused like an unknown option,
    // not taken as a port.
    struct Bad {
        std::vector<const char*> args;
        const char* message;
    } bad[] = {
        {{"--port"}, "--port needs a value"},
        {{"--port", "0"}, "from 1 to 65535"},
        {{"--port", "65536"}, "from 1 to 65535"},
        {{"--port", "80x"}, "from 1 to 65535"},
        {{"--threads", "0"}, "from 1 to 256"},
        {{"--db", ""}, "--db needs a value"},
        {{"--store", "board.db"}, "--store takes a Redis address"},
        {{"--request-timeout", "50"}, "from 100 to 600000"},
        {{"--max-connections", "0"}, "from 1 to 1000000"},
        {{"--verbose"}, "unknown option '--verbose'"},
        {{"8780"}, "unknown option '8780'"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.message);
        // Emptied for each row, so that a message left by the row before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(Parse(b.args, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

// The program built beside this test (build/server/ next to build/tests/).
std::string ProgramPath() {
    // The link names the running test binary, so the result does not depend on the current folder.
    // From build/tests/x the first parent is build/tests and the second is build, which leads to
    // build/server.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "server" /
            "zendrift-leaderboard")
        .string();
}

// The child needs a moment to open its port, and until then requests fail to connect. Gives up
// after 300 tries, 10 ms apart, and any HTTP answer counts as serving.
bool WaitUntilServing(httplib::Client& http) {
    for (int i = 0; i < 300; ++i) {
        if (http.Get("/scores")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ServerProgram, ServesOnLoopbackKeepsScoresAcrossRunsAndStopsOnSigterm) {
    // A build without the server program skips this test instead of failing it.
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "not built: " << ProgramPath();
    zd::test::TempDir dir;
    const std::string db = (dir / "scores.db").string();
    const int port = zd::test::FreeLoopbackPort();
    httplib::Client http("127.0.0.1", port);
    {
        // Each run lives in its own block and is stopped inside it, which frees the port and the
        // database for the next run.
        zd::test::ChildProcess run({ProgramPath(), "--db", db, "--port", std::to_string(port)});
        ASSERT_TRUE(WaitUntilServing(http));
        // The name decodes to Bea & "Al". The ampersand has to be encoded, since a plain one would
        // start a new form field; the quotes test the escaping in the JSON that the second run
        // returns.
        auto added =
            http.Post("/scores", "name=Bea%20%26%20%22Al%22&score=410", "application/x-www-form-urlencoded");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->status, 200);
        EXPECT_EQ(run.Stop(), 0);
    }
    {
        // A new process on the same file: the row it lists can only have come from the database.
        zd::test::ChildProcess again({ProgramPath(), "--db", db, "--port", std::to_string(port)});
        ASSERT_TRUE(WaitUntilServing(http));
        auto list = http.Get("/scores");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->body, R"({"scores":[{"name":"Bea & \"Al\"","score":410}]})");
        EXPECT_EQ(again.Stop(), 0);
    }
    // The same program on a Redis store; a Redis that is not there stops it with a clear word.
    {
        zd::test::RedisServer redis;
        ASSERT_TRUE(redis.Ping()) << redis.Log();
        zd::test::ChildProcess onRedis(
            {ProgramPath(), "--store", redis.Tcp().Describe(), "--port", std::to_string(port)});
        ASSERT_TRUE(WaitUntilServing(http));
        auto added = http.Post("/scores", "name=Cy&score=5", "application/x-www-form-urlencoded");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->status, 200);
        // ZCARD counts the members of a sorted set, so one posted score must be one member under
        // this key.
        EXPECT_EQ(redis.Number("ZCARD zendrift:leaderboard:scores"), 1);
        EXPECT_EQ(onRedis.Stop(), 0);
    }
    // Nothing is expected to listen on this free port, so the store cannot be reached. The program
    // must then end by itself with 1, the code also used below for a database that cannot be
    // opened.
    zd::test::ChildProcess noRedis({ProgramPath(), "--store",
                                    "redis://127.0.0.1:" + std::to_string(zd::test::FreeLoopbackPort()),
                                    "--port", std::to_string(port)});
    EXPECT_EQ(noRedis.Stop(0), 1);
    // A command line that cannot be used ends with 2, which tells it apart from a store that
    // fails, 1.
    zd::test::ChildProcess wrong({ProgramPath(), "--port", "none"});
    EXPECT_EQ(wrong.Stop(0), 2);
    // The folder named missing is not created, so the database file has nowhere to go.
    zd::test::ChildProcess notAFile(
        {ProgramPath(), "--db", (dir / "missing" / "x.db").string(), "--port", std::to_string(port)});
    EXPECT_EQ(notAFile.Stop(0), 1);
}

}  // namespace
