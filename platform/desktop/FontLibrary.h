#pragma once
// The fonts in use, each file at each pixel size drawn so far. Text sizes
// follow the screen (UI scale), so the least recently used atlases are let
// go beyond a cap, at a frame boundary so that no batched text loses its
// texture mid-frame.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/presentation/ui/Text.h"

namespace zd {

class FontAtlas;
class Log;

class FontLibrary {
  public:
    static constexpr std::size_t kMaxAtlases = 24;

    // Fonts named by an asset reference are looked for under `assets`.
    FontLibrary(std::string defaultFile, std::filesystem::path assets, Log& log);
    ~FontLibrary();

    // The atlas for a font (an asset name, a path, or empty for the default)
    // in a style at a size;
    // null when no font opens at all.
    FontAtlas* Get(const std::string& file, FontStyle style, int pixelSize);
    // At the start of a frame: drops the oldest atlases beyond the cap.
    void BeginFrame();
    std::size_t atlasCount() const { return entries_.size(); }

  private:
    struct Entry {
        std::string file;
        FontStyle style = FontStyle::Normal;
        int pixelSize = 0;
        std::unique_ptr<FontAtlas> atlas;
        std::uint64_t lastUsed = 0;
    };
    std::string StyledFile(const std::string& file, FontStyle style) const;

    std::string defaultFile_;
    std::filesystem::path assets_;
    Log& log_;
    std::vector<Entry> entries_;
    std::vector<std::string> failed_;  // files already reported as unreadable
    std::uint64_t frame_ = 0;
};

}  // namespace zd
