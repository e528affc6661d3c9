#pragma once
// The root of a UI: rectangles below it are laid out against it. A root
// canvas covers the screen; its units are screen pixels divided by its
// scale. The scale is `scaleFactor` at a constant pixel size, or follows the
// screen so that a layout made for `referenceResolution` keeps its
// proportions at any window size.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace zd {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
// How a root canvas's scale is chosen.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// With ScaleWithScreenSize, which side of the screen the scale follows.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // width, height or a blend of the two (matchWidthOrHeight)
    Expand,              // the smaller ratio: the whole reference area stays on screen
    Shrink,              // the larger ratio: the reference area covers the screen
};

inline constexpr EnumName kRenderModeNames[] = {
    {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}};
inline constexpr EnumName kCanvasScaleModeNames[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
inline constexpr EnumName kScreenMatchModeNames[] = {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}};

class Canvas final : public Component {
    ZD_COMPONENT(Canvas)
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // how the UI reaches the screen
    int sortingOrder = 0;      // canvases with higher values draw (and take pointers) on top
    float scaleFactor = 1.0f;  // ConstantPixelSize: screen pixels per canvas unit, > 0, default 1
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;  // how the scale is chosen
    glm::vec2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize: the screen the layout is made
                                                    // for, canvas units, both > 0, default 800 x 600
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;  // ScaleWithScreenSize: the side
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight: 0 follows the width, 1 the height, [0, 1]

    // Screen pixels per canvas unit for this canvas on the current screen.
    float scale() const;
    // The screen in canvas units: (0, 0, width / scale, height / scale).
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
