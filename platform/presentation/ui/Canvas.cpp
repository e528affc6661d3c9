#include "platform/presentation/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/presentation/ui/EventSystem.h"

namespace zd {

ZD_DEFINE_COMPONENT(Canvas)

Rect Canvas::canvasRect() const {
    Application& app = engine().application();
    const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    return {0.0f, 0.0f, static_cast<float>(app.screenWidth) / s, static_cast<float>(app.screenHeight) / s};
}

bool Canvas::isRootCanvas() const {
    for (const Node* p = node().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* top = this;
    for (const Node* p = node().parent(); p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) top = c;
    return *top;
}

void Canvas::EngineCreate() {
    engine().Get<EventSystem>();
}

void Canvas::Visit(Fields& f) {
    f.Field("renderMode", renderMode, kRenderModeNames);
    f.Field("sortingOrder", sortingOrder);
    f.Field("scaleFactor", scaleFactor);
}

}  // namespace zd
