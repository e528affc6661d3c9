// The HTTP client module is found only in the folders it is given, in their
// order; where it is missing, broken or foreign, the leaderboard's HTTP calls
// fail with the reason instead of the process going down.

#include "platform/leaderboard/HttpModule.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/leaderboard/HttpLeaderboardTransport.h"
#include "tests/platform/leaderboard/LoopbackService.h"
#include "tests/platform/services/TempDir.h"

namespace zd {
namespace {

using ::testing::HasSubstr;

// The address of a service on loopback, parsed.
ServiceAddress Address(const std::string& text) {
    std::string error;
    auto address = ParseServiceAddress(text, error);
    EXPECT_TRUE(address) << error;
    return address.value_or(ServiceAddress{});
}

// Puts `from` into `folder` as the module's file.
void PlaceModule(const std::filesystem::path& from, const std::filesystem::path& folder) {
    std::filesystem::copy_file(from, folder / kHttpModuleFile,
                               std::filesystem::copy_options::overwrite_existing);
}

// The current folder for the test's time.
struct InFolder {
    explicit InFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    ~InFolder() { std::filesystem::current_path(before); }
    std::filesystem::path before = std::filesystem::current_path();
};

TEST(HttpModule, AMissingBrokenOrForeignModuleFailsEveryCallWithTheReason) {
    test::TempDir empty, broken, foreign, cwd;
    test::WriteFile(broken / kHttpModuleFile, "not a shared library");
    PlaceModule(ZD_TEST_FOREIGN_MODULE, foreign.Path());
    std::string error;
    ASSERT_TRUE(ProcessHttpModule(error)) << error;
    PlaceModule(ProcessHttpModule(error)->file, cwd.Path());
    // A relative folder is never looked in, even where it names a real module.
    const InFolder inCwd(cwd.Path());

    struct Case {
        const char* what;
        std::vector<std::filesystem::path> folders;
        std::string says;
    };
    const Case cases[] = {
        {"no folder", {}, "is not beside the program (looked in no folder)"},
        {"an empty folder",
         {empty.Path()},
         "is not beside the program (looked in " + empty.Path().string() + ")"},
        {"a relative folder", {".", "bin"}, "looked in no folder"},
        {"a file that is no library",
         {empty.Path(), broken.Path()},
         (broken / kHttpModuleFile).string() + " does not load ("},
        {"a library without the export", {foreign.Path()}, "has no zd_make_http_exchange"},
    };
    // Nothing listens there: no call may get as far as trying.
    const std::string address = "http://127.0.0.1:1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(LoadHttpModule(c.folders, error));
        EXPECT_THAT(error, HasSubstr(c.says));

        HttpLeaderboardTransport transport(Address(address), {},
                                           [&](std::string& why) { return LoadHttpModule(c.folders, why); });
        for (const LeaderboardReply& reply : {transport.Fetch(10), transport.Submit("Al", 5)}) {
            EXPECT_FALSE(reply.ok);
            EXPECT_THAT(reply.error, HasSubstr("cannot reach the leaderboard service at " + address +
                                               ": the HTTP client module"));
            EXPECT_THAT(reply.error, HasSubstr(c.says));
        }
        transport.Cancel();  // with no exchange made: nothing to stop
    }
}

TEST(HttpModule, TheFirstFolderThatHasItGivesTheModuleThatCarriesTheCalls) {
    test::TempDir empty, copy;
    std::string error;
    const std::optional<HttpModule> own = ProcessHttpModule(error);
    ASSERT_TRUE(own) << error;
    PlaceModule(own->file, copy.Path());

    const std::optional<HttpModule> found =
        LoadHttpModule({empty.Path(), copy.Path(), own->file.parent_path()}, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->file, copy / kHttpModuleFile);

    // A program built from other declarations gets no client.
    const HttpExchangeLimits limits;
    EXPECT_EQ(found->make(kHttpExchangeVersion + 1, "http://127.0.0.1:1", &limits), nullptr);

    test::LoopbackService service;
    service.store().Add("Al", 900);
    HttpLeaderboardTransport transport(Address(service.address()), {}, [&](std::string&) { return found; });
    const LeaderboardReply added = transport.Submit("Cy", 40);
    EXPECT_TRUE(added.ok) << added.error;
    const LeaderboardReply listed = transport.Fetch(10);
    ASSERT_TRUE(listed.ok) << listed.error;
    EXPECT_EQ(listed.records, (std::vector<LeaderboardRecord>{{"Al", 900}, {"Cy", 40}}));
}

}  // namespace
}  // namespace zd
