/*
 * Checks asset paths by their text alone and reads files from a folder or from memory, answering a
 * missing file with nothing rather than an exception.
 */
#include "platform/data/AssetSource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zd {

std::optional<std::string> NormalizeAssetPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || path.front() == '/') return std::nullopt;
    // Inner dots collapse before the checks below: "a/../b.json" becomes "b.json" and passes,
    // while "a/../../b" becomes "../b" and is refused.
    const std::string normal = p.lexically_normal().generic_string();
    if (normal.empty() || normal == "." || normal == ".." || normal.starts_with("../")) return std::nullopt;
    if (normal.back() == '/') return std::nullopt;  // a folder, not a file
    return normal;
}

std::optional<std::string> DirectoryAssetSource::Read(const std::string& path) const {
    const std::filesystem::path full = root_ / path;
    std::error_code ec;
    // The error_code overload turns a filesystem error into false instead of a throw.
    if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nothing.
    return text.str();
}

bool DirectoryAssetSource::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / path, ec);
}

std::optional<std::string> MemoryAssetSource::Read(const std::string& path) const {
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::filesystem::path DefaultAssetsFolder() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("ZD_ASSETS"); env && *env) return env;
    return "assets";
}

}  // namespace zd
