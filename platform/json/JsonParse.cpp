#include "platform/json/JsonParse.h"

namespace zd::json_detail {

std::shared_ptr<const nlohmann::ordered_json> ParseLimited(std::string_view text, std::size_t maxBytes,
                                                           int maxDepth) {
    if (text.size() > maxBytes) return nullptr;
    // The depth check keeps hostile nesting from building a deep tree (whose
    // copies and dumps recurse); discarded values are never built.
    bool tooDeep = false;
    using Event = nlohmann::ordered_json::parse_event_t;
    auto limit = [&](int depth, Event event, nlohmann::ordered_json&) {
        // `depth` counts the containers around this one.
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    auto doc = std::make_shared<nlohmann::ordered_json>(
        nlohmann::ordered_json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false));
    if (tooDeep || doc->is_discarded()) return nullptr;
    return doc;
}

}  // namespace zd::json_detail
