/*
 * Checks ids byte by byte against a fixed set, so '/', '?', '&', '%' and non-ASCII letters all
 * fail.
 */
#include "platform/social/GraphPath.h"

namespace zd {

bool IsGraphId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace zd
