#pragma once
// Draws a sprite in the world at the node's transform, in the node's x-y plane.

#include <memory>

#include "platform/presentation/render/Renderer.h"
#include "platform/presentation/render/Sprite.h"

namespace zd {

class SpriteRenderer final : public Renderer {
    ZD_COMPONENT(SpriteRenderer)
  public:
    std::shared_ptr<Sprite> sprite;  // what is drawn; none draws nothing (files: asset name)
    Color color = Color::white;      // tint multiplied with the sprite
    bool flipX = false;              // mirror along x
    bool flipY = false;              // mirror along y
    int sortingOrder = 0;            // draw order among sprites, higher on top

    // Empty (zero size, at the node) without a sprite.
    Bounds bounds() const override;

    void Visit(Fields& f) override;
};

}  // namespace zd
