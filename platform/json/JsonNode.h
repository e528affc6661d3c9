#pragma once
// A read-only tree over a JSON text. Looking up what is not there gives a
// null node, never an error: a missing member, a wrong index, or a member of
// something that is not an object all read as null, whose Value() is empty
// text and whose AsInt() is 0. A text that is not JSON parses to a null node.
//
//   JsonNode root = JsonNode::Parse(text);
//   for (std::size_t i = 0; i < root["data"].Count(); ++i)
//       int score = root["data"].At(i)["score"].AsInt();

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zd {

class JsonNode {
  public:
    // Texts longer than this, or nested deeper than kMaxDepth, are refused
    // (they parse to null): answers from outside are not trusted.
    static constexpr std::size_t kMaxTextBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;

    JsonNode() = default;  // null
    static JsonNode Parse(std::string_view text);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // A member of an object; null otherwise.
    JsonNode operator[](std::string_view key) const;
    // An element of an array; null otherwise.
    JsonNode At(std::size_t index) const;
    // Elements of an array or members of an object; 0 otherwise.
    std::size_t Count() const;
    // An object's member names in the order of the text; empty otherwise.
    std::vector<std::string> Keys() const;

    // A string as it is, a number or bool as its text, empty otherwise
    // (objects, arrays, null).
    std::string Value() const;
    // A number (truncated towards zero and held to the int range) or a string
    // that is all an integer; 0 otherwise.
    int AsInt() const;
    double AsDouble() const;
    // true, a non-zero number or the string "true"; false otherwise.
    bool AsBool() const;

  private:
    using Json = nlohmann::ordered_json;
    JsonNode(std::shared_ptr<const Json> root, const Json* node) : root_(std::move(root)), node_(node) {}

    std::shared_ptr<const Json> root_;  // keeps the document alive for every node taken from it
    const Json* node_ = nullptr;
};

}  // namespace zd
