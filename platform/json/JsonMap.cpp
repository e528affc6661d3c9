/*
 * Flattens one JSON object into a text map sorted by key. ParseLimited applies JsonNode's limits
 * before the members are walked, and non-string values are dumped without added spaces:
 * {"a":"x","b":[1, 2],"c":null} gives a = x and b = [1,2].
 */
#include "platform/json/JsonMap.h"

#include "platform/json/JsonNode.h"
#include "platform/json/JsonParse.h"

namespace zd {

std::optional<JsonMap> ReadJsonObject(std::string_view text) {
    auto doc = json_detail::ParseLimited(text, JsonNode::kMaxTextBytes, JsonNode::kMaxDepth);
    if (!doc || !doc->is_object()) return std::nullopt;
    JsonMap map;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const auto& v = it.value();
        if (v.is_null()) continue;
        // Later duplicates win, as they do in the parsed object.
        map.insert_or_assign(it.key(),
                             v.is_string()
                                 ? v.get<std::string>()
                                 : v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    return map;
}

}  // namespace zd
