/*
 * Turns a configured folder or an asset name into a path by trying candidates in a fixed order,
 * the first fit winning.
 */
#include "platform/desktop/AssetPaths.h"

#include <cstdlib>

namespace zd {

std::filesystem::path ResolveAssetsFolder(const std::string& configured) {
    if (!configured.empty()) return configured;
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("ZD_ASSETS"); env && *env) return env;
#ifdef ZD_DEFAULT_ASSETS
    return ZD_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

std::filesystem::path FindAsset(const std::filesystem::path& assets, const std::string& name,
                                std::initializer_list<const char*> extensions) {
    if (name.empty()) return {};
    // With ec, a path that cannot be examined counts as not found instead of throwing.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::path(name).is_absolute() ? std::filesystem::path(name) : assets / name;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (const char* ext : extensions) {
        std::filesystem::path p = base;
        p += ext;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

}  // namespace zd
