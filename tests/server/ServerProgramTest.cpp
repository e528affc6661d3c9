// The leaderboard service program: its command line, and the program itself
// run as a child process on loopback.

#include <httplib.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/ServerOptions.h"
#include "tests/platform/services/TempDir.h"

extern char** environ;

namespace {

using zd_server::ParseServerOptions;

// The arguments exclude the program name: an empty list means that no option was given.
std::optional<zd_server::ServerOptions> Parse(std::vector<const char*> args, std::string& error) {
    return ParseServerOptions(args, error);
}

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
    EXPECT_TRUE(Parse({"--help"}, error)->help);

    struct Bad {
        std::vector<const char*> args;
        // A part of the expected message, looked up with find, so one text serves for several bad
        // values of the same option.
        const char* message;
    } bad[] = {
        {{"--port"}, "--port needs a value"},          {{"--port", "0"}, "from 1 to 65535"},
        {{"--port", "65536"}, "from 1 to 65535"},      {{"--port", "80x"}, "from 1 to 65535"},
        {{"--threads", "0"}, "from 1 to 256"},         {{"--db", ""}, "--db needs a value"},
        {{"--verbose"}, "unknown option '--verbose'"}, {{"8780"}, "unknown option '8780'"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.message);
        // Without this, the message left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(Parse(b.args, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

// The program built beside this test (build/server/ next to build/tests/).
std::filesystem::path ProgramPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "server" /
           "zendrift-leaderboard";
}

// Port 0, left by the zeroed address, makes the kernel pick an unused port, which getsockname then
// reads back. The socket is closed before returning so that the child can bind the same number.
int FreePort() {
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

// Owns one child process. A pid of -1 means there is nothing to signal or wait for, either because
// the spawn failed or because Stop has already reaped the child.
struct Program {
    pid_t pid = -1;
    explicit Program(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        static std::string program;
        program = ProgramPath().string();
        argv.push_back(program.data());
        // The pointers borrow the caller's strings, which need to live only until posix_spawn
        // returns.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn reports failure by returning an error number and may leave pid unspecified,
        // so it is reset here.
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // The exit status after SIGTERM (or the program's own exit).
    int Stop(bool signal = true) {
        if (pid < 0) return -1;
        if (signal) kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        // A death by signal maps to 128 plus its number, as in a shell. A child killed by an
        // unhandled SIGTERM (15) gives 143, which the test can tell from the clean exit status 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Covers a test that leaves early through a failed ASSERT: the child is killed and reaped, so
    // it does not go on holding the port.
    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Makes up to 300 attempts with 10 ms pauses, so it gives up after roughly three seconds or more.
// Whatever the status, a response counts as serving.
bool WaitUntilServing(httplib::Client& http) {
    for (int i = 0; i < 300; ++i) {
        if (http.Get("/scores")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ServerProgram, ServesOnLoopbackKeepsScoresAcrossRunsAndStopsOnSigterm) {
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "not built: " << ProgramPath();
    zd::test::TempDir dir;
    const std::string db = (dir / "scores.db").string();
    const int port = FreePort();
    httplib::Client http("127.0.0.1", port);
    {
        // The inner block ends this run before the next begins. Stop waits for the exit, so the
        // second process can take over the same port and database file.
        Program run({"--db", db, "--port", std::to_string(port)});
        ASSERT_TRUE(WaitUntilServing(http));
        auto added =
            http.Post("/scores", "name=Bea%20%26%20%22Al%22&score=410", "application/x-www-form-urlencoded");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->status, 200);
        EXPECT_EQ(run.Stop(), 0);
    }
    {
        Program again({"--db", db, "--port", std::to_string(port)});
        ASSERT_TRUE(WaitUntilServing(http));
        auto list = http.Get("/scores");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->body, R"({"scores":[{"name":"Bea & \"Al\"","score":410}]})");
        EXPECT_EQ(again.Stop(), 0);
    }
    Program wrong({"--port", "none"});
    // No signal is sent, since the program is expected to exit by itself: 2 for a bad command
    // line, 1 below when the database's directory does not exist.
    EXPECT_EQ(wrong.Stop(false), 2);
    Program notAFile({"--db", (dir / "missing" / "x.db").string(), "--port", std::to_string(port)});
    EXPECT_EQ(notAFile.Stop(false), 1);
}

}  // namespace
