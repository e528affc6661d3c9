#pragma once
// The root of a UI: rectangles below it are laid out against it. A root
// canvas covers the screen; its units are pixels divided by `scaleFactor`.

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace zd {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

inline constexpr EnumName kRenderModeNames[] = {
    {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}};

class Canvas final : public Component {
    ZD_COMPONENT(Canvas)
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // how the UI reaches the screen
    int sortingOrder = 0;      // canvases with higher values draw (and take pointers) on top
    float scaleFactor = 1.0f;  // screen pixels per canvas unit, > 0, default 1

    // The screen in canvas units: (0, 0, width / scaleFactor, height / scaleFactor).
    Rect canvasRect() const;
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    // The topmost canvas above (or this one).
    const Canvas& rootCanvas() const;

    void Visit(Fields& f) override;

  protected:
    // A canvas brings the event system to life so that pointers reach its controls.
    void EngineCreate() override;
};

}  // namespace zd
