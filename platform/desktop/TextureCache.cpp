/*
 * Keeps one GL texture per live Texture2D, keyed by address and checked through a weak_ptr. Get
 * does the work on demand: it renews a stale entry, loads a named file once, creates the GL
 * texture and uploads the pixels when the version differs. All of this, the destructor and Sweep
 * included, makes GL calls and so needs the context current.
 */
#include "platform/desktop/TextureCache.h"

#include <vector>

#include "platform/desktop/Gl.h"

#include "platform/desktop/AssetPaths.h"
#include "platform/desktop/StbImage.h"
#include "platform/presentation/render/Texture2D.h"
#include "platform/services/Log.h"

namespace zd {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.gl) glDeleteTextures(1, &e.gl);
}

// The cache holds these textures itself, so Sweep does not drop their entries. Nothing is erased
// from the map, and its nodes do not move, so the returned reference stays good as long as the
// cache lives.
const std::shared_ptr<Texture2D>& TextureCache::AssetTexture(const std::string& name) {
    auto it = assetTextures_.find(name);
    if (it == assetTextures_.end())
        it = assetTextures_.emplace(name, Texture2D::FromAsset(AssetRef{name})).first;
    return it->second;
}

bool TextureCache::LoadFile(Texture2D& texture) {
    const std::filesystem::path file =
        FindAsset(assets_, texture.asset.name, {".png", ".jpg", ".tga", ".bmp"});
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    if (file.empty() || !LoadImageRgba(file, w, h, pixels)) {
        log_.Warning("Texture '" + texture.asset.name + "' not found or unreadable under " +
                     assets_.string());
        return false;
    }
    // The pixels go into the caller's Texture2D rather than straight to GL, so Get can read the
    // real size right after this and upload by the usual path.
    texture.Reinitialize(w, h);
    texture.SetPixels32(pixels);
    texture.Apply();
    return true;
}

unsigned TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return 0;
    Entry& e = entries_[texture.get()];
    // The map key is a bare address, which the allocator may hand out again. Comparing the locked
    // pointer as well keeps a new texture from getting the old one's GL copy.
    if (e.texture.expired() || e.texture.lock() != texture) {
        // A new texture, or a new one at the address of one that died.
        if (e.gl) glDeleteTextures(1, &e.gl);
        e = Entry{};
        e.texture = texture;
    }
    if (texture->width() == 0 && texture->asset && !e.loadTried) {
        // Set before the attempt, so a missing file is looked for and logged once per entry rather
        // than at each draw.
        e.loadTried = true;
        LoadFile(*texture);
    }
    if (texture->width() <= 0 || texture->height() <= 0) return 0;
    if (!e.gl) {
        glGenTextures(1, &e.gl);
        glBindTexture(GL_TEXTURE_2D, e.gl);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Any value other than the current version would do; the upload then sets the true one.
        e.version = texture->version() + 1;  // force the upload below
    }
    if (e.version != texture->version()) {
        glBindTexture(GL_TEXTURE_2D, e.gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Rows run bottom up in both Texture2D and GL, so no flip is needed.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->GetPixels32().data());
        e.version = texture->version();
    }
    return e.gl;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            if (it->second.gl) glDeleteTextures(1, &it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zd
