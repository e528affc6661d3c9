#pragma once
// The one place where outside JSON is parsed, with the limits the readers share.

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zd::json_detail {

// The parsed document, or nullptr when the text is not JSON, is longer than
// maxBytes or nests more than maxDepth objects and arrays.
std::shared_ptr<const nlohmann::ordered_json> ParseLimited(std::string_view text, std::size_t maxBytes,
                                                           int maxDepth);

}  // namespace zd::json_detail
