/*
 * Feeds JSON texts, good and malformed, to the functions that turn the social service's answers
 * into scores, profiles, friends and permission names. The parsers are plain functions from text
 * to records, so no engine or network is needed. The common rule is that bad input raises no
 * error: a missing or unusable member becomes an empty text or 0, and a text without the expected
 * structure gives an empty result. Most tests are tables, with a trace that names the failing row.
 */
#include "social/FacebookParsers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Facebook {
namespace {

// Holds the three values of an entry that the tests compare. The equality operator lets whole
// lists be checked at once, and the stream operator makes a mismatch readable in the test output.
struct Row {
    std::string id;
    std::string name;
    int score;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Row& r) {
        return o << "{" << r.id << ", " << r.name << ", " << r.score << "}";
    }
};

std::vector<Row> Rows(const std::vector<LeaderboardEntry>& entries) {
    std::vector<Row> rows;
    for (const auto& e : entries) rows.push_back({e.Id(), e.Name(), e.Score()});
    return rows;
}

// Every text is parsed with 500 as the current user, so the row of Alex Rider comes back with the
// id me.
TEST(DeserializeScores, ReadsTheServiceAnswerAndMalformedOnes) {
    struct Case {
        const char* why;
        const char* text;
        std::vector<Row> expected;
    };
    // An unusable element still takes up a row: the number 12 in the data gives an entry with
    // empty texts and score 0, and the good element after it is read as usual. Numbers and texts
    // stand in for each other where they can, so a score of "120" is read as 120 and an id of 77
    // as "77", while "lots" gives 0. A text cut off in the middle yields no rows at all, not even
    // those before the cut.
    const Case cases[] = {
        {"the service's answer: highest first, the player's row named me",
         R"({"data":[{"score":300,"user":{"name":"Bea Kovacs","id":"501"}},
                     {"score":150,"user":{"name":"Alex Rider","id":"500"}},
                     {"score":100,"user":{"name":"Csaba Nagy","id":"502"}}]})",
         {{"501", "Bea Kovacs", 300}, {"me", "Alex Rider", 150}, {"502", "Csaba Nagy", 100}}},
        {"order is kept as received, even when not sorted",
         R"({"data":[{"score":1,"user":{"name":"A","id":"1"}},{"score":9,"user":{"name":"B","id":"2"}}]})",
         {{"1", "A", 1}, {"2", "B", 9}}},
        {"empty data", R"({"data":[]})", {}},
        {"paging and other members are ignored", R"({"data":[],"paging":{"next":"x"}})", {}},
        {"missing user", R"({"data":[{"score":40}]})", {{"", "", 40}}},
        {"missing score", R"({"data":[{"user":{"name":"A","id":"7"}}]})", {{"7", "A", 0}}},
        {"score as text", R"({"data":[{"score":"120","user":{"name":"A","id":"7"}}]})", {{"7", "A", 120}}},
        {"score not a number",
         R"({"data":[{"score":"lots","user":{"name":"A","id":"7"}}]})",
         {{"7", "A", 0}}},
        {"numeric id", R"({"data":[{"score":5,"user":{"name":"A","id":77}}]})", {{"77", "A", 5}}},
        {"user not an object", R"({"data":[{"score":5,"user":"7"}]})", {{"", "", 5}}},
        {"element not an object",
         R"({"data":[12,{"score":3,"user":{"id":"8","name":"B"}}]})",
         {{"", "", 0}, {"8", "B", 3}}},
        {"data not an array", R"({"data":{"score":5}})", {}},
        {"no data", R"({"error":{"message":"nope"}})", {}},
        {"top level array", R"([{"score":5}])", {}},
        {"not JSON", "<html>502 Bad Gateway</html>", {}},
        {"empty text", "", {}},
        {"cut short", R"({"data":[{"score":5,"user":{"id":"1")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Rows(DeserializeScores(c.text, "500")), c.expected);
    }
}

// The id must match as a whole: 5000 begins with 500 and still stays another user.
TEST(DeserializeScores, OnlyTheCurrentUsersRowsBecomeMe) {
    const char* text =
        R"({"data":[{"score":3,"user":{"id":"500","name":"A"}},{"score":2,"user":{"id":"5000","name":"B"}},
                                    {"score":1,"user":{"name":"C"}}]})";
    EXPECT_EQ(Rows(DeserializeScores(text, "500")),
              (std::vector<Row>{{"me", "A", 3}, {"5000", "B", 2}, {"", "C", 1}}));
    // Logged out (no user id): nobody is me, not even a row without an id.
    EXPECT_EQ(Rows(DeserializeScores(text, "")),
              (std::vector<Row>{{"500", "A", 3}, {"5000", "B", 2}, {"", "C", 1}}));
}

// Each member is read by itself. In the third row the number 500 becomes the text "500", while an
// object and a null give empty names without spoiling the id.
TEST(DeserializeProfile, ReadsTheTopLevelObject) {
    struct Case {
        const char* why;
        const char* text;
        const char* id;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"the service's answer", R"({"id":"500","first_name":"Alex","last_name":"Rider"})", "500", "Alex",
         "Rider"},
        {"a member missing", R"({"id":"500","first_name":"Alex"})", "500", "Alex", ""},
        {"a member of the wrong kind", R"({"id":500,"first_name":{"x":1},"last_name":null})", "500", "", ""},
        {"an array", R"([{"id":"500"}])", "", "", ""},
        {"not JSON", "oops", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Profile p = DeserializeProfile(c.text);
        EXPECT_EQ(p.Id(), c.id);
        EXPECT_EQ(p.FirstName(), c.first);
        EXPECT_EQ(p.LastName(), c.last);
        // The text holds no image, so the picture stays unset after parsing.
        EXPECT_FALSE(p.Picture());
    }
}

// Friends keep the order of the answer, 502 before 501 here, and the summary and the outer id are
// ignored. A friend without a last name is kept, with an empty one.
TEST(DeserializeFriendProfiles, ReadsFriendsDataInOrder) {
    auto friends = DeserializeFriendProfiles(R"({"friends":{"data":[
        {"id":"502","first_name":"Csaba","last_name":"Nagy"},{"id":"501","first_name":"Bea"}],
        "summary":{"total_count":2}},"id":"500"})");
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].Id(), "502");
    EXPECT_EQ(friends[0].LastName(), "Nagy");
    EXPECT_EQ(friends[1].FirstName(), "Bea");
    EXPECT_EQ(friends[1].LastName(), "");

    // The list is looked for in data inside friends and nowhere else: a data array at the top
    // level, which is where the scores are found, gives no friends.
    for (const char* text : {R"({"id":"500"})", R"({"friends":{"data":{}}})", R"({"friends":[]})",
                             R"({"data":[{"id":"1"}]})", "", "[1"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(DeserializeFriendProfiles(text).empty());
    }
}

// Two elements with two members each give four names, in the order received and with repeats kept.
// The values are dropped, so a declined permission looks the same as a granted one and the result
// cannot tell what the user allowed.
TEST(DeserializePermissions, GivesTheMemberNamesNotTheValues) {
    EXPECT_EQ(DeserializePermissions(R"({"data":[{"permission":"public_profile","status":"granted"},
                                                 {"permission":"user_friends","status":"declined"}]})"),
              (std::vector<std::string>{"permission", "status", "permission", "status"}));
    // Elements that are not objects are passed over and an empty object adds nothing, which leaves
    // the single name a.
    EXPECT_EQ(DeserializePermissions(R"({"data":["public_profile",{"a":1},[],{}]})"),
              (std::vector<std::string>{"a"}));
    for (const char* text : {R"({"data":[]})", R"({"data":"x"})", "{}", "nope"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(DeserializePermissions(text).empty());
    }
}

}  // namespace
}  // namespace Facebook
