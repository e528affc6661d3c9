#pragma once
// A rectangle of a texture with a pivot, as drawn by sprite renderers and UI
// images. Sprites made in code point at their texture; sprites named in
// designer files carry only the file's name until a front end loads it.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Fields.h"
#include "platform/math/Rect.h"
#include "platform/presentation/render/Texture2D.h"

namespace zd {

class Sprite {
  public:
    std::string name;                    // for dumps and look-ups
    AssetRef asset;                      // the file behind it, empty for sprites made in code
    std::shared_ptr<Texture2D> texture;  // null for file sprites not yet loaded
    Rect rect;                           // texture pixels, origin bottom-left
    glm::vec2 pivot{0.5f, 0.5f};         // normalised within rect, (0, 0) bottom-left
    float pixelsPerUnit = 100.0f;        // texture pixels per world unit

    // `rect` must lie inside the texture; a rect outside is clipped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> FromAsset(const AssetRef& asset);

    // World-space size when drawn at unit scale.
    glm::vec2 worldSize() const;
};

// Shared by components with a sprite setting: in files a sprite is its asset
// name. Sprites made in code have no name to write, so a template clone of a
// component holding one starts without a sprite.
void VisitSprite(Fields& f, const char* name, std::shared_ptr<Sprite>& sprite);

}  // namespace zd
