/*
 * Works out how many screen pixels one canvas unit covers and, from that, the screen's size in
 * canvas units. The scale is computed afresh from the application's screen size on each call, so a
 * resized window needs no notification. Parent walks find out whether a canvas is nested and which
 * one is outermost.
 */
#include "platform/presentation/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/presentation/ui/EventSystem.h"

namespace zd {

ZD_DEFINE_COMPONENT(Canvas)

float Canvas::scale() const {
    const float constant = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return constant;
    const Application& app = engine().application();
    // Without a usable reference or screen size the ratios would be zero, negative or undefined,
    // so the constant scale stands in. Past this point both ratios are positive, as log2 needs.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || app.screenWidth <= 0 ||
        app.screenHeight <= 0)
        return constant;
    const float byWidth = static_cast<float>(app.screenWidth) / referenceResolution.x;
    const float byHeight = static_cast<float>(app.screenHeight) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blended in log space, so that halving one side and doubling the other cancel out.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 0.5 and 2 and t at 0.5, the logs -1 and 1 average to 0, giving scale 1; a plain
    // average would give 1.25.
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), t));
}

Rect Canvas::canvasRect() const {
    Application& app = engine().application();
    const float s = scale();
    return {0.0f, 0.0f, static_cast<float>(app.screenWidth) / s, static_cast<float>(app.screenHeight) / s};
}

bool Canvas::isRootCanvas() const {
    for (const Node* p = node().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* top = this;
    // Each canvas found replaces the previous one, so the last one kept is the outermost.
    for (const Node* p = node().parent(); p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) top = c;
    return *top;
}

void Canvas::EngineCreate() {
    // The result is unused; the call is made so that the event system exists.
    engine().Get<EventSystem>();
}

void Canvas::Visit(Fields& f) {
    f.Field("renderMode", renderMode, kRenderModeNames);
    f.Field("sortingOrder", sortingOrder);
    f.Field("scaleFactor", scaleFactor);
    f.Field("uiScaleMode", uiScaleMode, kCanvasScaleModeNames);
    f.Field("referenceResolution", referenceResolution);
    f.Field("screenMatchMode", screenMatchMode, kScreenMatchModeNames);
    f.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace zd
