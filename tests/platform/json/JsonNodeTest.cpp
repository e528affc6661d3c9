/*
 * Pins the lenient reading that JsonNode offers: lookups can be chained without checks, because a
 * failed parse, a missing member or a wrong kind gives a null node that reads as empty text and
 * zero. The remaining tests cover member order, node lifetime, number conversion and the limits on
 * depth and size.
 */
#include "platform/json/JsonNode.h"

#include <string>

#include <gtest/gtest.h>

using zd::JsonNode;

TEST(JsonNode, WalksObjectsAndArraysInTextOrder) {
    JsonNode root = JsonNode::Parse(R"({"z":1,"a":{"list":[10,"x",true,null,{"k":"v"}]},"m":2})");
    ASSERT_TRUE(root.IsObject());
    // Keys come in the order of the text; sorted order would be a, m, z.
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    JsonNode list = root["a"]["list"];
    ASSERT_TRUE(list.IsArray());
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.At(0).AsInt(), 10);
    EXPECT_EQ(list.At(1).Value(), "x");
    EXPECT_EQ(list.At(2).Value(), "true");
    EXPECT_TRUE(list.At(3).IsNull());
    EXPECT_EQ(list.At(4)["k"].Value(), "v");
}

TEST(JsonNode, NodesOutliveTheirRoot) {
    JsonNode inner;
    {
        JsonNode root = JsonNode::Parse(R"({"user":{"name":"Bea"}})");
        // The root is destroyed at the end of this block, so the inner node has to keep the parsed
        // data alive by itself.
        inner = root["user"];
    }
    EXPECT_EQ(inner["name"].Value(), "Bea");
}

// Whatever is looked up on whatever: a missing or mistyped thing is null,
// reads as "" and 0, and has no members or elements.
TEST(JsonNode, MissingAndMistypedReadAsEmpty) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"", "empty text"},
        {"not json", "not JSON"},
        {"{\"data\": [1, 2", "cut short"},
        {"{\"a\":1}{\"b\":2}", "two documents"},
        {"[1,2,3]", "array at the top"},
        {"\"data\"", "a string at the top"},
        {"{\"data\": 5}", "member of the wrong kind"},
        {"{\"data\": {\"data\": []}}", "object instead of array"},
        {"{\"other\": []}", "member missing"},
        {"{\"data\": [1]} trailing", "trailing junk"},
        {"{\"s\": \"\\ud800\"}", "lone surrogate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Text that fails to parse as a whole yields nothing, even when a good part comes first:
        // {"data": [1]} followed by junk does not give the array.
        JsonNode data = JsonNode::Parse(c.text)["data"];
        EXPECT_FALSE(data.IsArray());
        EXPECT_EQ(data.At(0)["user"]["id"].Value(), "");
        EXPECT_EQ(data.At(0)["score"].AsInt(), 0);
        EXPECT_TRUE(data["x"].Keys().empty());
    }
}

TEST(JsonNode, AsIntReadsNumbersAndIntegerStrings) {
    struct Case {
        const char* value;
        int expected;
    };
    // Fractions are cut toward zero, so -12.9 gives -12. A string counts only if all of it is an
    // integer, so "34x" and " 5" give 0. Values outside the range of int stop at its nearest end.
    const Case cases[] = {
        {"150", 150},
        {"-7", -7},
        {"0", 0},
        {"12.9", 12},
        {"-12.9", -12},
        {"\"340\"", 340},
        {"\"34x\"", 0},
        {"\"\"", 0},
        {"\" 5\"", 0},
        {"true", 0},
        {"null", 0},
        {"[1]", 0},
        {"{\"a\":1}", 0},
        {"1e300", 2147483647},
        {"-1e300", -2147483647 - 1},
        {"9999999999", 2147483647},
        {"18446744073709551615", 2147483647},
        {"-9999999999", -2147483647 - 1},
        {"\"99999999999\"", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(JsonNode::Parse(std::string("{\"v\":") + c.value + "}")["v"].AsInt(), c.expected);
    }
}

// Strings come back unescaped and without their quotes, while null, objects and arrays all read as
// "".
TEST(JsonNode, ValueIsTextOnlyForScalars) {
    JsonNode root = JsonNode::Parse(R"({"s":"a\"b","i":42,"f":1.5,"b":false,"n":null,"o":{},"a":[]})");
    EXPECT_EQ(root["s"].Value(), "a\"b");
    EXPECT_EQ(root["i"].Value(), "42");
    EXPECT_EQ(root["f"].Value(), "1.5");
    EXPECT_EQ(root["b"].Value(), "false");
    EXPECT_EQ(root["n"].Value(), "");
    EXPECT_EQ(root["o"].Value(), "");
    EXPECT_EQ(root["a"].Value(), "");
}

TEST(JsonNode, RefusesHostileNestingAndSize) {
    // The limit is inclusive: kMaxDepth nested arrays still parse, and one more makes the result
    // null.
    std::string deep(JsonNode::kMaxDepth + 1, '[');
    deep += std::string(JsonNode::kMaxDepth + 1, ']');
    EXPECT_TRUE(JsonNode::Parse(deep).IsNull());
    std::string ok(JsonNode::kMaxDepth, '[');
    ok += std::string(JsonNode::kMaxDepth, ']');
    EXPECT_TRUE(JsonNode::Parse(ok).IsArray());
    // Far deeper than any stack would take if it were built recursively.
    std::string huge(200000, '[');
    EXPECT_TRUE(JsonNode::Parse(huge).IsNull());
    // The two quotes bring the text to kMaxTextBytes + 2, just over the limit, although the string
    // inside has exactly kMaxTextBytes characters.
    std::string big = "\"" + std::string(JsonNode::kMaxTextBytes, 'a') + "\"";
    EXPECT_TRUE(JsonNode::Parse(big).IsNull());
}
