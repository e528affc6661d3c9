#include "platform/presentation/ui/ScrollRect.h"

#include "platform/core/Node.h"
#include "platform/presentation/ui/Canvas.h"

namespace zd {

ZD_DEFINE_COMPONENT(ScrollRect)

namespace {

// The shift along one axis that keeps [lo, hi] covering [viewLo, viewHi],
// or, when it is shorter, starting at `start` (the view's top or left).
float Correction(float lo, float hi, float viewLo, float viewHi, bool fromHigh) {
    if (hi - lo <= viewHi - viewLo) return fromHigh ? viewHi - hi : viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    if (lo > viewLo) return viewLo - lo;
    return 0.0f;
}

}  // namespace

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    const auto* view = node().GetComponent<RectTransform>();
    if (!c || !view) return;
    const Rect v = view->canvasRect();
    const Rect r = c->canvasRect();
    if (horizontal) c->anchoredPosition.x += Correction(r.xMin(), r.xMax(), v.xMin(), v.xMax(), false);
    if (vertical) c->anchoredPosition.y += Correction(r.yMin(), r.yMax(), v.yMin(), v.yMax(), true);
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    if (RectTransform* c = content.get()) {
        if (horizontal) c->anchoredPosition.x += delta.x;
        if (vertical) c->anchoredPosition.y += delta.y;
    }
    Clamp();
}

float ScrollRect::verticalOffset() const {
    const RectTransform* c = content.get();
    const auto* view = node().GetComponent<RectTransform>();
    return c && view ? c->canvasRect().yMax() - view->canvasRect().yMax() : 0.0f;
}

void ScrollRect::OnPointerDown(glm::vec2 screen) {
    lastPointer_ = screen;
    Clamp();  // the content may have changed size since the last drag
}

void ScrollRect::OnDrag(glm::vec2 screen) {
    const Canvas* canvas = node().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->rootCanvas().scale() : 1.0f;
    ScrollBy((screen - lastPointer_) / scale);
    lastPointer_ = screen;
}

bool ScrollRect::OnScroll(glm::vec2 notches) {
    if (!content || (!horizontal && !vertical)) return false;
    // Turned away from the player (or to the left), the wheel brings the top (or left) of the content into
    // view.
    ScrollBy(-notches * scrollSensitivity);
    return true;
}

void ScrollRect::Visit(Fields& f) {
    Selectable::Visit(f);
    f.Field("content", content);
    f.Field("horizontal", horizontal);
    f.Field("vertical", vertical);
    f.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace zd
