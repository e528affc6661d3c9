/*
 * Checks the leaderboard's text formats: form bodies, whole numbers, JSON score lists and service
 * addresses. Good input goes through an encoder and back through the matching parser, or straight
 * into the parser, and is compared field by field. Malformed input must give an empty or false
 * result. The list and address parsers also take an error string, which must be filled on refusal
 * so that a caller has something to report.
 */
#include "platform/leaderboard/LeaderboardProtocol.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/leaderboard/ServiceAddress.h"

namespace zd {
namespace {

namespace proto = leaderboard_protocol;

TEST(LeaderboardProtocol, AFormCarriesAnyNameThroughUnchanged) {
    // Each name holds characters with a meaning in forms, JSON or URLs. Left unescaped,
    // "a&score=999999" would produce name=a, score=999999 and score=1230, a forged score ahead of
    // the real one.
    for (const std::string name : {"No_FB_Login", "Bea Kis", "a&score=999999", "O'Neil \"Ace\"",
                                   "100% + more=less", "Zoë ✓ 漢字", "semi;colon/slash?q#frag"}) {
        SCOPED_TRACE(name);
        const std::string body = proto::AddScoreForm(name, 1230);
        // Nothing in the name can end its field or start another.
        EXPECT_EQ(body.find('&'), body.rfind('&'));
        // A space has to leave as '+' or as an escape, since a raw one is not valid in a form
        // body.
        EXPECT_EQ(body.find(' '), std::string::npos);
        const auto fields = proto::ParseForm(body);
        ASSERT_TRUE(fields);
        // Asserted rather than expected, because the next two lines index both fields.
        ASSERT_EQ(fields->size(), 2u);
        EXPECT_EQ((*fields)[0], (std::pair<std::string, std::string>{"name", name}));
        EXPECT_EQ((*fields)[1], (std::pair<std::string, std::string>{"score", "1230"}));
    }
    EXPECT_EQ(proto::ParseForm("name=a+b%26c")->at(0).second, "a b&c");  // '+' is a space in forms
    // In turn: no '=', an empty key, an escape cut short, an escape that is not hex, and an empty
    // pair between two '&'.
    for (const char* broken : {"name", "=x", "name=%2", "name=%zz", "a=1&&b=2"})
        EXPECT_FALSE(proto::ParseForm(broken)) << broken;
}

TEST(LeaderboardProtocol, WholeNumbersArePlainDecimalOnly) {
    EXPECT_EQ(proto::ParseWholeNumber("0"), 0);
    EXPECT_EQ(proto::ParseWholeNumber("-12"), -12);
    EXPECT_EQ(proto::ParseWholeNumber("999999999999999999"), 999999999999999999LL);
    // The last entry has nineteen nines and exceeds the largest 64-bit signed value,
    // 9223372036854775807, so it must be refused and not wrapped. "" and "-" have no digits.
    for (const char* bad : {"", "-", "+5", "1e3", "12 ", " 12", "0x10", "1.0", "9999999999999999999"})
        EXPECT_FALSE(proto::ParseWholeNumber(bad)) << bad;
}

TEST(LeaderboardProtocol, AListReadsBackAndComesOutHighToLow) {
    // Two records share 50, so the result also shows that ties keep the order in which they were
    // sent.
    const std::vector<LeaderboardRecord> sent{{"low", 1}, {"Bea \"B\" & co", 50}, {"top", 900}, {"tie", 50}};
    std::vector<LeaderboardRecord> got;
    std::string error;
    ASSERT_TRUE(proto::DecodeList(proto::EncodeList(sent), 10, got, error)) << error;
    EXPECT_EQ(
        got, (std::vector<LeaderboardRecord>{{"top", 900}, {"Bea \"B\" & co", 50}, {"tie", 50}, {"low", 1}}));
    // Here got still holds the four records from above, so an empty result shows that decoding
    // replaces the old contents.
    ASSERT_TRUE(proto::DecodeList(R"({"scores":[]})", 10, got, error));
    EXPECT_TRUE(got.empty());
}

TEST(LeaderboardProtocol, AnythingButAWellFormedListIsRefused) {
    // The run of x alone fills the size limit, and the JSON around it takes the body over.
    const std::string huge =
        R"({"scores":[{"name":")" + std::string(proto::kMaxResponseBytes, 'x') + R"(","score":1}]})";
    const char* cases[] = {
        "",
        "<html>502 Bad Gateway</html>",
        "[]",
        R"({"scores":{}})",
        R"({"list":[]})",
        R"({"scores":[{"name":"a"}]})",
        R"({"scores":[{"name":5,"score":1}]})",
        R"({"scores":[{"name":"a","score":"1"}]})",
        R"({"scores":[{"name":"a","score":1.5}]})",
        R"({"scores":[{"name":"a","score":-1}]})",
        R"({"scores":[{"name":"a","score":2147483648}]})",
        R"({"scores":[{"name":"","score":1}]})",
        R"({"scores":[{"name":"a\u0007b","score":1}]})",
        R"({"scores":[{"name":"a","score":1},{"name":"b","score":2},{"name":"c","score":3}]})",  // more than
                                                                                                 // asked
        R"({"scores":[{"name":"a","score":1})",
        huge.c_str(),
    };
    for (const char* body : cases) {
        SCOPED_TRACE(std::string(body).substr(0, 80));
        // Starts with a stale record, so the emptiness check below proves that a refused body
        // clears the output.
        std::vector<LeaderboardRecord> got{{"left over", 1}};
        std::string error;
        // The limit of 2 is what makes the three-record list fail.
        EXPECT_FALSE(proto::DecodeList(body, 2, got, error));
        EXPECT_TRUE(got.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServiceAddress, TakesOnlySchemeHostPortAndAPlainPath) {
    // A missing port is filled in from the scheme, 80 for http and 443 for https. A trailing slash
    // is dropped from the path, so "/zendrift/" becomes "/zendrift".
    struct Good {
        const char* text;
        const char* schemeHostPort;
        const char* base;
    } good[] = {
        {"http://127.0.0.1:8780", "http://127.0.0.1:8780", ""},
        {"http://localhost", "http://localhost:80", ""},
        {"https://scores.example.org/zendrift/", "https://scores.example.org:443", "/zendrift"},
        {"http://[::1]:9000/a/b", "http://[::1]:9000", "/a/b"},
    };
    for (const Good& g : good) {
        std::string error;
        const auto a = ParseServiceAddress(g.text, error);
        ASSERT_TRUE(a) << g.text << ": " << error;
        EXPECT_EQ(a->SchemeHostPort(), g.schemeHostPort);
        EXPECT_EQ(a->basePath, g.base);
    }
    // Ports must lie from 1 to 65535, hence 0 and 65536. User info, queries, fragments, escapes
    // and ".." segments are refused rather than stripped.
    for (const char* bad :
         {"", "127.0.0.1:8780", "ftp://host", "http://", "http://:80", "http://host:0", "http://host:65536",
          "http://host:x", "http://user@host", "http://host/a?b=c", "http://host/a#f", "http://host/%2e%2e",
          "http://host/a/../b", "http://ho st", "file:///etc/passwd"}) {
        std::string error;
        EXPECT_FALSE(ParseServiceAddress(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace zd
