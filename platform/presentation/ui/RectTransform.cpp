/*
 * Works out rectangles on demand by walking up the node tree. canvasRect() asks parentRect(),
 * which calls canvasRect() on the nearest ancestor with a RectTransform, until a root canvas or
 * the screen ends the recursion. Nothing is cached here, so a changed anchor or size shows in the
 * next call, and deeper nodes cost more. The other rectangles are derived from canvasRect().
 */
#include "platform/presentation/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/presentation/ui/Canvas.h"

namespace zd {

ZD_DEFINE_COMPONENT(RectTransform)

Canvas* RectTransform::canvas() const {
    return node().GetComponentInParent<Canvas>();
}

Rect RectTransform::parentRect() const {
    for (const Node* p = node().parent(); p; p = p->parent()) {
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->canvasRect();
        if (const RectTransform* rt = p->GetComponent<RectTransform>()) return rt->canvasRect();
    }
    const Application& app = engine().application();
    return {0.0f, 0.0f, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

Rect RectTransform::canvasRect() const {
    if (const Canvas* c = node().GetComponent<Canvas>(); c && c->isRootCanvas()) return c->canvasRect();
    const Rect p = parentRect();
    // Across a parent 200 wide at x 0, default fields give lo = hi = 100, size 100, pivotAt 100
    // and corner 50, so the rect is centred.
    const glm::vec2 lo = p.position() + anchorMin * p.size();
    const glm::vec2 hi = p.position() + anchorMax * p.size();
    const glm::vec2 size = hi - lo + sizeDelta;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 corner = pivotAt - pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const Rect r = canvasRect();
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    const float s = c ? c->rootCanvas().scale() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect p = parentRect();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Solves canvasRect()'s size formula for sizeDelta: a parent of 200, anchors 0 to 1 and size
    // 150 give -50.
    sizeDelta[i] = size - p.size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Visit(Fields& f) {
    f.Field("anchorMin", anchorMin);
    f.Field("anchorMax", anchorMax);
    f.Field("pivot", pivot);
    f.Field("anchoredPosition", anchoredPosition);
    f.Field("sizeDelta", sizeDelta);
}

}  // namespace zd
