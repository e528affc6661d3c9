/*
 * Works out a sprite's world box from its size, pivot and flips, and passes its own settings
 * through Fields after the base renderer's.
 */
#include "platform/presentation/render/SpriteRenderer.h"

#include "platform/core/Node.h"
#include "platform/presentation/render/WorldBox.h"

namespace zd {

ZD_DEFINE_COMPONENT(SpriteRenderer)

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return WorldBoxOf(node(), glm::vec3(0.0f), glm::vec3(0.0f));
    const glm::vec2 size = sprite->worldSize();
    // Offset from the pivot to the middle: 2 units wide with pivot x 0 gives +1, and flipX mirrors
    // that to -1.
    glm::vec2 center = (glm::vec2(0.5f) - sprite->pivot) * size;
    if (flipX) center.x = -center.x;
    if (flipY) center.y = -center.y;
    return WorldBoxOf(node(), glm::vec3(center, 0.0f), glm::vec3(size * 0.5f, 0.0f));
}

void SpriteRenderer::Visit(Fields& f) {
    Renderer::Visit(f);
    VisitSprite(f, "sprite", sprite);
    f.Field("color", color);
    f.Field("flipX", flipX);
    f.Field("flipY", flipY);
    f.Field("sortingOrder", sortingOrder);
}

}  // namespace zd
