/*
 * Lays out child rectangles in one pass over the children, carrying a running distance down from
 * the group's top edge. Each row's size is settled first, then its anchors and position are
 * overwritten. The final distance can then set the group's own height.
 */
#include "platform/presentation/ui/VerticalLayoutGroup.h"

#include "platform/core/Node.h"
#include "platform/presentation/gui/RectOffsetFields.h"
#include "platform/presentation/ui/RectTransform.h"

namespace zd {

ZD_DEFINE_COMPONENT(VerticalLayoutGroup)

namespace {

// Where a row of `width` starts across `inner` for the alignment's column.
float Across(TextAnchor alignment, float innerLeft, float innerWidth, float width) {
    // The remainder picks the column, which relies on the enumerators running left, centre, right
    // in each three. With innerLeft 10, innerWidth 100 and width 60, the results are 10, 30 and
    // 50.
    switch (static_cast<int>(alignment) % 3) {
        case 1:
            return innerLeft + (innerWidth - width) * 0.5f;
        case 2:
            return innerLeft + innerWidth - width;
        default:
            return innerLeft;
    }
}

}  // namespace

void VerticalLayoutGroup::Arrange() {
    auto* own = node().GetComponent<RectTransform>();
    if (!own) return;
    const float innerWidth = own->canvasRect().width - padding.horizontal();
    float y = padding.top;  // down from the group's top edge
    int rows = 0;
    for (Node* child : node().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // Measured before the anchors change, since the size depends on them. Once both anchors
        // coincide, sizeDelta is the whole size.
        const Rect current = rt->canvasRect();
        const float w = childControlWidth ? innerWidth : current.width;
        const float h = childHeight > 0.0f ? childHeight : current.height;
        if (rows > 0) y += spacing;
        // Anchored at the group's top left corner, so the row stays put when the group changes height.
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        rt->sizeDelta = {w, h};
        const float left = Across(childAlignment, padding.left, innerWidth, w);
        // Up is positive, hence the minus signs. At y = 30, a row 20 high with pivot.y 0.5 gets
        // -40, putting its top at -30.
        rt->anchoredPosition = {left + rt->pivot.x * w, -y - (1.0f - rt->pivot.y) * h};
        y += h;
        ++rows;
    }
    // Without rows, this leaves just the top and bottom padding.
    if (fitHeight) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y + padding.bottom);
}

void VerticalLayoutGroup::Visit(Fields& f) {
    RectOffsetFields pad{padding};
    f.Field("padding", pad);
    f.Field("spacing", spacing);
    f.Field("childAlignment", childAlignment, kTextAnchorNames);
    f.Field("childControlWidth", childControlWidth);
    f.Field("childHeight", childHeight);
    f.Field("fitHeight", fitHeight);
}

}  // namespace zd
