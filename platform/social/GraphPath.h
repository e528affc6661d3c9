#pragma once
// Pieces of graph paths that come from outside data (user ids) are checked
// before they are put into a path, so that an id cannot add path segments or
// query parameters.

#include <string_view>

namespace zd {

// 1 to 64 characters, each a letter, a digit, '_' or '-'.
bool IsGraphId(std::string_view id);

}  // namespace zd
