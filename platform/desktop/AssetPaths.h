#pragma once
// Where the front end finds shipped files: the assets folder and the default font.

#include <filesystem>
#include <string>

namespace zd {

// `configured` if set, else $ZD_ASSETS, else the source tree's assets folder.
std::filesystem::path ResolveAssetsFolder(const std::string& configured);
// A file named by an asset reference: a path under the assets folder, tried
// as given and then with each of `extensions` appended. Empty when not found.
std::filesystem::path FindAsset(const std::filesystem::path& assets, const std::string& name,
                                std::initializer_list<const char*> extensions);

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace zd
