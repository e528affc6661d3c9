/*
 * Checks which URLs an opener accepts and how an accepted one reaches xdg-open. The rule tests use
 * a recording opener and set up no launcher, while the launch tests put a script ahead on PATH and
 * read back the files it writes. PATH belongs to the whole process, so each test that changes it
 * puts the earlier value back.
 */
#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "TempDir.h"

namespace zd {
namespace {

TEST(UrlOpener, AcceptsOnlyHttpAndHttpsUrlsWithAHost) {
    struct Case {
        // A std::string because one row holds a NUL byte: 19 characters of address, the NUL and an
        // x give the explicit length 21. Built from a bare literal, the string would end at the
        // NUL and become a URL that is accepted.
        std::string url;
        bool accepted;
    };
    // The port rows pin the edges: 65535 passes and 65536 does not, and a colon with no digits
    // after it is refused, also behind a bracketed host.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#frag", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"hTTp://example.com", true},
        {"https://user:pw@example.com:8443/x", true},
        {"http://[::1]:8080/", true},
        {"https://example.com/?q=$(id)&x=`id`;id|id", true},  // harmless: no shell ever parses it
        {"javascript:alert(1)", false},
        {"javascript://example.com/%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"", false},
        {"http://", false},
        {"http:///path", false},
        {"http://user@/", false},
        {"http://:80/", false},
        {"http://[]/", false},
        {"http://example.com:port/", false},
        {"http://example.com:", false},
        {"http://example.com:/path", false},
        {"http://[::1]:/", false},
        {"http://example.com:65535/", true},
        {"http://example.com:65536/", false},
        {"http://example.com:123456/", false},
        {"http:/example.com", false},
        {" http://example.com", false},
        {"http://a b", false},
        {"http://example.com/\npath", false},
        {"http://example.com/\tx", false},
        {"http://example.com/\x7f", false},
        {std::string("http://example.com/\0x", 21), false},
        {"-http://example.com", false},
    };
    for (const Case& c : cases) {
        // A new log and opener for each row keep the counts per URL: one opened and no warning, or
        // none opened and one warning.
        CapturedLog log;
        RecordingUrlOpener opener(log);
        EXPECT_EQ(opener.Open(c.url), c.accepted) << '"' << c.url << '"';
        EXPECT_EQ(opener.Opened().size(), c.accepted ? 1u : 0u) << c.url;
        EXPECT_EQ(log.CountAt(LogLevel::Warning), c.accepted ? 0u : 1u) << c.url;
    }
}

TEST(UrlOpener, RefusalWarningShowsControlCharactersEscaped) {
    CapturedLog log;
    RecordingUrlOpener opener(log);
    opener.Open("http://example.com/\nforged log line");
    ASSERT_NE(log.Last(), nullptr);
    EXPECT_EQ(log.Last()->text.find('\n'), std::string::npos);
    EXPECT_NE(log.Last()->text.find("\\x0a"), std::string::npos) << log.Last()->text;
}

// Puts a stand-in xdg-open first on PATH for the test's lifetime. It writes its
// first argument and then (last, atomically) its argument count to files.
class FakeXdgOpen : public testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        savedPath_ = path != nullptr ? path : "";
        // The script's $0 is its own path, so its output lands beside it in dir_. The count is
        // renamed into place after the argument is written, so once xdg-open.argc exists,
        // xdg-open.arg1 is complete.
        test::WriteFile(dir_ / "xdg-open",
                        "#!/bin/sh\n"
                        "printf '%s' \"$1\" > \"$0.arg1\"\n"
                        "printf '%s' \"$#\" > \"$0.argc.tmp\" && mv \"$0.argc.tmp\" \"$0.argc\"\n");
        chmod((dir_ / "xdg-open").c_str(), 0755);
        // The old PATH stays behind the new entry because the script itself still has to find mv.
        setenv("PATH", (dir_.Path().string() + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    // Waits for the stand-in to have run; empty when it never did.
    std::string WaitForArgc(std::chrono::milliseconds limit) {
        const auto file = dir_ / "xdg-open.argc";
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (std::filesystem::exists(file)) return test::ReadFile(file);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    test::TempDir dir_;
    std::string savedPath_;
};

TEST_F(FakeXdgOpen, LaunchesXdgOpenWithTheUrlAsItsOnlyArgument) {
    CapturedLog log;
    // Full of shell syntax: a shell parsing it would create a file named pwned and change the
    // argument. Reading back the same bytes shows it was passed on as is.
    const std::string url = "https://example.com/a?q=$(touch${IFS}pwned)&b=`id`;echo'\"";
    {
        SystemUrlOpener opener(log, /*headless=*/false);
        EXPECT_TRUE(opener.Open(url));
        ASSERT_EQ(opener.Opened().size(), 1u);
        EXPECT_EQ(WaitForArgc(std::chrono::seconds(10)), "1");
    }
    EXPECT_EQ(test::ReadFile(dir_ / "xdg-open.arg1"), url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(log.Empty());
}

TEST_F(FakeXdgOpen, HeadlessOnlyRecords) {
    CapturedLog log;
    SystemUrlOpener opener(log, /*headless=*/true);
    EXPECT_TRUE(opener.Open("http://example.com"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], "http://example.com");
    // Nothing signals that a launch did not happen, so this waits out the full 300 ms and expects
    // the empty result.
    EXPECT_EQ(WaitForArgc(std::chrono::milliseconds(300)), "");
}

TEST(SystemUrlOpener, MissingLauncherIsAnErrorNotACrash) {
    test::TempDir empty;
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    setenv("PATH", empty.Path().c_str(), 1);
    CapturedLog log;
    SystemUrlOpener opener(log, /*headless=*/false);
    const bool opened = opener.Open("https://example.com");
    // PATH is restored before the first check, so nothing after the launch attempt runs with the
    // empty directory as its search path.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace zd
