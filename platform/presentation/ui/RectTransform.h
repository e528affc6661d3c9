#pragma once
// A UI rectangle laid out against its parent's rectangle (the nearest
// ancestor with a RectTransform, or the root canvas, or the screen when
// there is neither). The anchors are fractions of the parent rectangle; the
// pivot is a fraction of this one; anchoredPosition places the pivot
// relative to the anchors' reference point; sizeDelta is the size beyond
// the anchors' span. The node's own transform plays no part.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace zd {

class Canvas;

class RectTransform final : public Component {
    ZD_COMPONENT(RectTransform)
  public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f, 0.5f};         // lower-left anchor, fractions of the parent rect
    glm::vec2 anchorMax{0.5f, 0.5f};         // upper-right anchor, fractions of the parent rect
    glm::vec2 pivot{0.5f, 0.5f};             // fractions of this rect, (0, 0) its lower left
    glm::vec2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchors' reference point, canvas units
    glm::vec2 sizeDelta{100.0f, 100.0f};     // size beyond the anchors' span, canvas units

    // In this rectangle's own space: the pivot at the origin.
    Rect rect() const;
    // In the canvas's space, origin at its lower left, canvas units.
    Rect canvasRect() const;
    // In screen pixels, origin at the lower left.
    Rect screenRect() const;
    // The rectangle laid out against, in the canvas's space.
    Rect parentRect() const;
    // The nearest canvas at or above this node, or null.
    Canvas* canvas() const;
    // Sets sizeDelta so that the rect has `size` along `axis` for the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    void Visit(Fields& f) override;
};

}  // namespace zd
