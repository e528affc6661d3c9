// The nginx configuration shipped in server/deploy/: nginx accepts it, and
// nginx run with it (on loopback ports, files in a temporary folder) passes
// requests to the service and limits one address's rate.

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/platform/leaderboard/ChildProcess.h"
#include "tests/platform/leaderboard/LoopbackService.h"
#include "tests/platform/services/TempDir.h"

namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(ZD_SOURCE_DIR) / "server" / "deploy" / "nginx.conf";

// Swaps the first match alone. A text that is not found fails the test, so an edit to the shipped
// file cannot leave nginx running on its original port unnoticed. The assertion returns from this
// helper, not from the test that called it.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the shipped configuration no longer holds " << from;
    text.replace(at, from.size(), to);
}

// nginx's own arguments for a run whose files all stay in `dir`.
std::vector<std::string> NginxIn(const zd::test::TempDir& dir, const std::filesystem::path& config,
                                 const std::string& extra) {
    // Since -g takes one string of directives, extra is glued on right behind the semicolon that
    // ends the pid directive.
    return {"nginx",
            "-p",
            dir.Path().string(),
            "-c",
            config.string(),
            "-e",
            (dir / "error.log").string(),
            "-g",
            "pid " + (dir / "nginx.pid").string() + ";" + extra};
}

TEST(ReverseProxy, TheShippedConfigurationPassesNginxsOwnCheck) {
    zd::test::TempDir dir;
    std::vector<std::string> args = NginxIn(dir, kShipped, "");
    // The flag goes in behind the program name, giving nginx -t -p and so on; -t makes nginx check
    // its configuration and exit without serving.
    args.insert(args.begin() + 1, "-t");
    zd::test::ChildProcess check(args, (dir / "check.log").string());
    ASSERT_TRUE(check.Started()) << "nginx is not installed (scripts/setup installs it)";
    EXPECT_EQ(check.Stop(0), 0) << zd::test::ReadFile(dir / "check.log");
}

TEST(ReverseProxy, PassesRequestsToTheServiceAndLimitsOneAddress) {
    // Declared before nginx below, so the service and the folder are destroyed after the child
    // that uses them.
    zd::test::LoopbackService service;
    zd::test::TempDir dir;
    const int port = zd::test::FreeLoopbackPort();
    std::string config = zd::test::ReadFile(kShipped);
    Replace(config, "listen 80;", "listen 127.0.0.1:" + std::to_string(port) + ";");
    Replace(config, "server 127.0.0.1:8780", "server 127.0.0.1:" + std::to_string(service.port()));
    // These five folders have defaults fixed when nginx was built, often places an ordinary user
    // cannot write. The directives are valid inside the http block, hence the insertion right
    // after its opening brace.
    std::string temp;
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        temp += std::string(kind) + "_temp_path " + (dir / kind).string() + ";\n";
    Replace(config, "http {\n", "http {\n" + temp);
    const auto file = dir / "nginx.conf";
    zd::test::WriteFile(file, config);

    // Without a daemon and a master process the child itself is the whole server, so a signal sent
    // to it reaches the process that serves.
    zd::test::ChildProcess nginx(NginxIn(dir, file, " daemon off; master_process off;"),
                                 (dir / "run.log").string());
    ASSERT_TRUE(nginx.Started()) << "nginx is not installed (scripts/setup installs it)";
    httplib::Client http("127.0.0.1", port);
    bool up = false;
    // Up to 300 tries with 10 ms between them, about three seconds. Any HTTP answer counts as up,
    // whatever its status.
    for (int i = 0; i < 300 && !up; ++i) {
        up = static_cast<bool>(http.Get("/scores"));
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(up) << zd::test::ReadFile(dir / "run.log") << zd::test::ReadFile(dir / "error.log");

    auto added = http.Post("/scores", "name=Al&score=12", "application/x-www-form-urlencoded");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 200);
    EXPECT_EQ(service.store().Count(), 1);
    auto list = http.Get("/scores");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body, R"({"scores":[{"name":"Al","score":12}]})");
    auto elsewhere = http.Get("/admin");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);

    // Refused requests must still get an HTTP answer, status 429 with a readable text, not a
    // dropped connection. How many are refused depends on how fast the loop runs, so the test asks
    // for at least one and not for a number.
    int limited = 0;
    for (int i = 0; i < 200; ++i) {
        auto r = http.Get("/scores");
        ASSERT_TRUE(r);
        if (r->status == 429) {
            ++limited;
            EXPECT_NE(r->body.find("too many requests"), std::string::npos) << r->body;
        }
    }
    EXPECT_GT(limited, 0) << "200 requests at once from one address were all let through";
    // SIGQUIT is nginx's graceful stop; the exit code has to be 0.
    EXPECT_EQ(nginx.Stop(SIGQUIT), 0);
}

}  // namespace
