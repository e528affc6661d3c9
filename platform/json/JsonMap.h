#pragma once
// Reads a JSON object into a key -> text map: strings as they are, numbers
// and bools as their text, nested objects and arrays as their JSON text.
// Members whose value is null are left out, so they read as missing.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zd {

using JsonMap = std::map<std::string, std::string, std::less<>>;

// nullopt when the text is not JSON or not an object (same limits as JsonNode).
std::optional<JsonMap> ReadJsonObject(std::string_view text);

// The member's text, or nullptr when it is missing.
inline const std::string* FindMember(const JsonMap& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace zd
