#pragma once
// GL copies of the engine's textures. A texture made in code is uploaded when
// first drawn and again whenever its version changes (Apply); a texture named
// after a file is loaded into the Texture2D itself from the assets folder the
// first time it is drawn, so the game sees its real size from then on.
// Entries of textures nobody holds any more are dropped.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace zd {

class Log;
class Texture2D;

class TextureCache {
  public:
    TextureCache(std::filesystem::path assets, Log& log) : assets_(std::move(assets)), log_(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture`, 0 when it has no pixels.
    unsigned Get(const std::shared_ptr<Texture2D>& texture);
    // The texture of an asset file by name (a sprite or GUI texture named in
    // designer data), made on first use and kept; load it with Get.
    const std::shared_ptr<Texture2D>& AssetTexture(const std::string& name);
    // Drops entries whose texture is gone; call now and then.
    void Sweep();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        unsigned gl = 0;
        std::uint32_t version = 0;
        bool loadTried = false;
    };
    bool LoadFile(Texture2D& texture);

    std::filesystem::path assets_;
    Log& log_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> assetTextures_;
};

}  // namespace zd
