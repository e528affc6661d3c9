/*
 * Hands out font atlases by file, style and pixel size, creating one on first request and reusing
 * it afterwards. A request stamps its atlas with the frame number, and BeginFrame drops the least
 * recently used ones above the limit. The limit may be passed during a frame, since atlases are
 * dropped only there, so a pointer from Get holds until the next BeginFrame.
 */
#include "platform/desktop/FontLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/desktop/AssetPaths.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/services/Log.h"

namespace zd {

FontLibrary::FontLibrary(std::string defaultFile, std::filesystem::path assets, Log& log)
    : defaultFile_(std::move(defaultFile)), assets_(std::move(assets)), log_(log) {
    entries_.reserve(kMaxAtlases + 4);
}

FontLibrary::~FontLibrary() = default;

std::string FontLibrary::StyledFile(const std::string& file, FontStyle style) const {
    if (style == FontStyle::Normal) return file;
    // DejaVu's family names its faces by suffix; other fonts draw their regular face.
    const std::filesystem::path p(file);
    const std::string stem = p.stem().string();
    const char* suffix = style == FontStyle::Bold     ? "-Bold"
                         : style == FontStyle::Italic ? "-Oblique"
                                                      : "-BoldOblique";
    // Bold turns DejaVuSans.ttf into DejaVuSans-Bold.ttf beside it, used only if that file exists.
    std::filesystem::path styled = p.parent_path() / (stem + suffix + p.extension().string());
    std::error_code ec;
    return std::filesystem::is_regular_file(styled, ec) ? styled.string() : file;
}

FontAtlas* FontLibrary::Get(const std::string& file, FontStyle style, int pixelSize) {
    const std::string& base = file.empty() ? defaultFile_ : file;
    // Clamped before the search, so that sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    for (Entry& e : entries_)
        if (e.pixelSize == pixelSize && e.style == style && e.file == base) {
            e.lastUsed = frame_;
            return e.atlas.get();
        }
    Entry e;
    // The entry is keyed by the name as requested, not the path found below, so the next lookup
    // matches without touching the disk.
    e.file = base;
    e.style = style;
    e.pixelSize = pixelSize;
    e.lastUsed = frame_;
    std::string path = base;
    if (base != defaultFile_) {
        const std::filesystem::path found = FindAsset(assets_, base, {".ttf", ".otf"});
        if (!found.empty()) path = found.string();
    }
    e.atlas = std::make_unique<FontAtlas>(StyledFile(path, style), pixelSize);
    if (!e.atlas->ok()) {
        if (std::find(failed_.begin(), failed_.end(), base) == failed_.end()) {
            failed_.push_back(base);
            log_.Warning("Font '" + base + "' cannot be opened; using the default font");
        }
        // The default font stands in at the same style and size. This recurses one level at most,
        // because base is then the default and a failure returns null.
        if (base != defaultFile_) return Get(std::string(), style, pixelSize);
        return nullptr;
    }
    entries_.push_back(std::move(e));
    return entries_.back().atlas.get();
}

void FontLibrary::BeginFrame() {
    ++frame_;
    while (entries_.size() > kMaxAtlases) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.lastUsed < b.lastUsed;
        });
        entries_.erase(oldest);
    }
}

}  // namespace zd
