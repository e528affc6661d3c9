/*
 * Pins how ReadJsonObject turns the text of one JSON object into members held as text, and how
 * FindMember looks them up, giving nullptr when there is no value.
 */
#include "platform/json/JsonMap.h"

#include <gtest/gtest.h>

using zd::FindMember;
using zd::ReadJsonObject;

TEST(JsonMap, ReadsMembersAsText) {
    auto map = ReadJsonObject(R"({"first_name":"Alex","last_name":"Rider","id":"100001","age":31,
                                  "ok":true,"gone":null,"nested":{"a":[1,2]}})");
    ASSERT_TRUE(map);
    EXPECT_EQ(*FindMember(*map, "first_name"), "Alex");
    EXPECT_EQ(*FindMember(*map, "last_name"), "Rider");
    EXPECT_EQ(*FindMember(*map, "age"), "31");
    EXPECT_EQ(*FindMember(*map, "ok"), "true");
    // A nested value is kept as its JSON text, so a caller can parse it again.
    EXPECT_EQ(*FindMember(*map, "nested"), R"({"a":[1,2]})");
    EXPECT_EQ(FindMember(*map, "gone"), nullptr);  // null reads as missing
    EXPECT_EQ(FindMember(*map, "email"), nullptr);
}

TEST(JsonMap, LaterDuplicateWins) {
    auto map = ReadJsonObject(R"({"first_name":"A","first_name":"B"})");
    ASSERT_TRUE(map);
    EXPECT_EQ(*FindMember(*map, "first_name"), "B");
}

TEST(JsonMap, RefusesWhatIsNotAnObject) {
    // The last case holds two valid objects, refused because the text must be exactly one.
    const char* cases[] = {"",   "null",    "[]",     "[{\"first_name\":\"A\"}]", "\"text\"",
                           "12", "{\"a\":", "<html>", "{\"a\":1} {\"b\":2}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadJsonObject(text).has_value());
    }
    // The brackets balance, so only the nesting depth can be the reason for refusal.
    std::string deep = "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_FALSE(ReadJsonObject(deep).has_value());
}
