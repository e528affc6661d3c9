/*
 * Builds sprites either from a texture in memory or from an asset name alone, and passes a sprite
 * setting through Fields as that name. Create settles the rect and the scale once, against the
 * texture it is given, while FromAsset fills in only the asset and the name.
 */
#include "platform/presentation/render/Sprite.h"

#include <algorithm>

namespace zd {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    Rect r = rect;
    if (texture) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        // The far edge is clamped from the near edge up, so it cannot end before it: on a texture
        // 64 wide, 50 to 80 becomes 50 to 64, and 70 to 80 becomes the empty 64 to 64.
        const float x0 = std::clamp(r.xMin(), 0.0f, w), y0 = std::clamp(r.yMin(), 0.0f, h);
        const float x1 = std::clamp(r.xMax(), x0, w), y1 = std::clamp(r.yMax(), y0, h);
        r = Rect::MinMaxRect(x0, y0, x1, y1);
        s->name = texture->name;
    }
    s->texture = std::move(texture);
    s->rect = r;
    s->pivot = pivot;
    // worldSize divides by this, so zero, negative and NaN values give way to 100.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromAsset(const AssetRef& asset) {
    auto s = std::make_shared<Sprite>();
    s->asset = asset;
    s->name = asset.name;
    return s;
}

glm::vec2 Sprite::worldSize() const {
    return rect.size() / pixelsPerUnit;
}

void VisitSprite(Fields& f, const char* name, std::shared_ptr<Sprite>& sprite) {
    AssetRef asset = sprite ? sprite->asset : AssetRef{};
    f.Field(name, asset);
    if (!f.Reading()) return;
    // An empty asset drops the sprite, while an unchanged name keeps the present object and with
    // it a texture already loaded.
    if (!asset) {
        sprite.reset();
    } else if (!sprite || sprite->asset.name != asset.name) {
        sprite = Sprite::FromAsset(asset);
    }
}

}  // namespace zd
