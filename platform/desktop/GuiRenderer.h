#pragma once
// Draws the immediate-mode GUI's draw list on top of everything, in list
// order: frames for boxes, buttons (normal, hover, active, disabled) and
// styled areas, then each control's image and text; textures as the GUI
// fitted them. Each command is clipped to its area or scroll view. The GUI
// lays its controls out with the text sizes this front end's fonts give.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/TextLayout.h"
#include "platform/math/Rect.h"

namespace zd {

class Engine;
class FontLibrary;
class Gui;
class QuadBatch;
class Texture2D;
class TextureCache;
struct GuiDrawCommand;

struct GuiLook {
    glm::vec4 boxFill{0.12f, 0.12f, 0.14f, 0.72f};
    glm::vec4 boxEdge{0.45f, 0.45f, 0.5f, 0.85f};
    glm::vec4 buttonFill{0.32f, 0.33f, 0.36f, 0.95f};
    glm::vec4 buttonHover{0.40f, 0.41f, 0.45f, 0.95f};
    glm::vec4 buttonActive{0.18f, 0.19f, 0.22f, 0.98f};
    glm::vec4 buttonEdge{0.62f, 0.63f, 0.68f, 1.0f};
    float disabledAlpha = 0.5f;  // multiplies a disabled control's alpha
};

class GuiRenderer {
  public:
    GuiRenderer(QuadBatch& batch, TextureCache& textures, FontLibrary& fonts);
    ~GuiRenderer();

    // Lets the GUI measure text with these fonts (until Detach).
    void Attach(Gui& gui);
    void Detach(Gui& gui);
    glm::vec2 MeasureText(std::string_view text, int fontSize);

    void Draw(Engine& engine, glm::ivec2 screen);
    int commandsDrawn() const { return drawn_; }

    GuiLook look;

  private:
    void Frame(const Rect& r, const glm::vec4& fill, const glm::vec4& edge);
    void Content(const Gui& gui, const GuiDrawCommand& c, const Rect& r, float alpha);
    void TextureCommand(const Gui& gui, const GuiDrawCommand& c, float alpha);
    void SetClip(const Rect& clip);
    Rect Flip(const Rect& r) const { return {r.x, height_ - r.y - r.height, r.width, r.height}; }

    QuadBatch& batch_;
    TextureCache& textures_;
    FontLibrary& fonts_;
    std::vector<TextLine> lines_;
    std::string fontName_;  // the GUI's font this frame
    float height_ = 0.0f;
    Rect clip_{};
    bool clipOn_ = false;
    int drawn_ = 0;
};

}  // namespace zd
