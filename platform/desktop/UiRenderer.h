#pragma once
// Draws the UI after the world: root canvases by sorting order (then scene
// order), each in hierarchy order, depth first. Images and texts sit in their
// RectTransform's screen rectangle; a node's own rotation and scale turn and
// grow it and its children about its pivot (as needles of a gauge do). A
// button's graphic on its own node takes the button's look: normal, pressed
// (pointer went down on it and is still over it) or disabled. A RectMask
// clips its node's descendants to its screen rectangle (a scissor, so the
// rectangle is taken unturned).

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Ref.h"
#include "platform/desktop/TextLayout.h"
#include "platform/math/Color.h"
#include "platform/presentation/ui/Selectable.h"

namespace zd {

class Canvas;
class Engine;
class FontLibrary;
class Image;
class Node;
class QuadBatch;
class Selectable;
class Text;
class TextureCache;

// Tints a control's graphic is multiplied by in each state.
struct ControlLook {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class UiRenderer {
  public:
    UiRenderer(QuadBatch& batch, TextureCache& textures, FontLibrary& fonts);

    // Samples this frame's pointer (for the pressed look), then draws.
    void Draw(Engine& engine, glm::ivec2 screen);
    // The control drawn pressed, or null.
    Selectable* pressed() const { return pressed_.get(); }
    int elementsDrawn() const { return drawn_; }

    ControlLook look;

  private:
    void TrackPointer(Engine& engine);
    void DrawNode(const Node& node, const glm::mat4& parent, float scaleFactor, bool isCanvasNode);
    void DrawImage(const Image& image, const Rect& r, const glm::mat4& m, const Color& tint);
    void DrawText(const Text& text, const Rect& r, const glm::mat4& m, float scaleFactor);
    // Clips what follows to `clip` (screen pixels), or stops clipping.
    void SetClip(const Rect* clip);

    QuadBatch& batch_;
    TextureCache& textures_;
    FontLibrary& fonts_;
    std::vector<const Canvas*> canvases_;
    std::vector<TextLine> lines_;
    Ref<Selectable> pressed_;
    bool pressedOver_ = false;
    glm::vec2 lastMouse_{0.0f};
    int drawn_ = 0;
    bool clipped_ = false;
    Rect clip_{};  // the current clip while clipped_
};

}  // namespace zd
