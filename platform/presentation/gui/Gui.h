#pragma once
// The immediate-mode GUI, one per engine. Behaviours call it from OnImmediateGui:
//
//     Gui& gui = engine().Get<Gui>();
//     gui.BeginArea({10, 10, 300, 200});
//     gui.BeginVertical();
//     gui.Label("Score", GuiLayout::Width(120));
//     if (gui.Button("Restart")) Restart();
//     gui.EndVertical();
//     gui.EndArea();
//
// Each frame the list is cleared at BeginGui, recorded during OnImmediateGui and
// completed at EndGui, where the automatic layout is resolved; it stays as
// it is until the next BeginGui. Coordinates are GUI pixels: origin at the
// top left of the screen, y down. Fixed-rect calls are relative to the
// innermost area, group or scroll view.
//
// Pointer: the first touch, or the mouse. A button returns true in the frame
// the pointer is released over it after going down on it. Controls
// (buttons, scroll views) are told apart by their position in the frame's
// call sequence, so a screen that draws its controls in a stable order keeps
// their identity. A laid-out control is hit-tested against where it was
// drawn in the previous frame, which is what the player saw.
//
// Every Begin needs its End in the same pass: EndGui reports (and closes)
// what was left open, and an End that does not match is reported and ignored.

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/EngineExtension.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Fields.h"
#include "platform/presentation/gui/GuiContent.h"
#include "platform/presentation/gui/GuiDrawCommand.h"
#include "platform/presentation/gui/GuiLayoutOption.h"
#include "platform/presentation/gui/GuiLayoutTree.h"
#include "platform/presentation/gui/GuiStyle.h"

namespace zd {

class Engine;

template <class... O>
concept GuiOptions = (std::same_as<O, GuiLayoutOption> && ...);

class Gui final : public EngineExtension, public EngineSystem {
  public:
    // The size of a text at a font size; the front end installs one that knows its fonts.
    using TextMeasure = std::function<glm::vec2(std::string_view text, int fontSize)>;
    // The headless measure: every character (UTF-8 code point) kGlyphAdvance x
    // the font size wide, every line kLineHeight x the font size tall.
    static constexpr float kGlyphAdvance = 0.5f;
    static constexpr float kLineHeight = 1.25f;

    explicit Gui(Engine& engine);
    ~Gui() override;

    // --- state the calls read (enabled, color and matrix are reset at each BeginGui)
    GuiSkin skin;                // default styles; kept across frames
    AssetRef font;               // the skin's font; empty uses the front end's default
    bool enabled = true;         // false: controls are drawn disabled and ignore the pointer
    Color color = Color::white;  // tints what is drawn
    glm::mat4 matrix{1.0f};      // scale and translation applied to what is drawn (rotation ignored)

    // --- fixed-rect calls
    void Label(const Rect& position, const GuiContent& content) { Label(position, content, skin.label); }
    void Label(const Rect& position, const GuiContent& content, const GuiStyle& style);
    bool Button(const Rect& position, const GuiContent& content) {
        return Button(position, content, skin.button);
    }
    bool Button(const Rect& position, const GuiContent& content, const GuiStyle& style);
    void Box(const Rect& position, const GuiContent& content) { Box(position, content, skin.box); }
    void Box(const Rect& position, const GuiContent& content, const GuiStyle& style);
    // imageAspect > 0 overrides the texture's own width / height.
    void DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture,
                     ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                     float imageAspect = 0.0f);
    // A texture file the front end loads; fitting needs imageAspect, else the front end fits it.
    void DrawTexture(const Rect& position, const AssetRef& texture,
                     ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                     float imageAspect = 0.0f);
    void BeginGroup(const Rect& position);
    void EndGroup();
    // Returns the scroll position after this frame's dragging, kept within the view.
    glm::vec2 BeginScrollView(const Rect& position, glm::vec2 scrollPosition, const Rect& viewRect);
    void EndScrollView();

    // --- automatic layout
    void BeginArea(const Rect& screenRect);
    void BeginArea(const Rect& screenRect, const GuiStyle& style);
    void EndArea();
    template <class... O>
    requires GuiOptions<O...>
    void BeginVertical(const O&... options) {
        BeginGroupEntry(GuiEntryKind::Vertical, nullptr, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    void BeginVertical(const GuiStyle& style, const O&... options) {
        BeginGroupEntry(GuiEntryKind::Vertical, &style, Options(options...));
    }
    void EndVertical() { EndEntry(OpenKind::Vertical); }
    template <class... O>
    requires GuiOptions<O...>
    void BeginHorizontal(const O&... options) {
        BeginGroupEntry(GuiEntryKind::Horizontal, nullptr, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    void BeginHorizontal(const GuiStyle& style, const O&... options) {
        BeginGroupEntry(GuiEntryKind::Horizontal, &style, Options(options...));
    }
    void EndHorizontal() { EndEntry(OpenKind::Horizontal); }
    template <class... O>
    requires GuiOptions<O...> glm::vec2 BeginScrollView(glm::vec2 scrollPosition, const O&... options) {
        return BeginLayoutScroll(scrollPosition, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    void Label(const GuiContent& content, const O&... options) {
        LayoutControl(GuiDrawKind::Label, content, skin.label, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    void Label(const GuiContent& content, const GuiStyle& style, const O&... options) {
        LayoutControl(GuiDrawKind::Label, content, style, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    bool Button(const GuiContent& content, const O&... options) {
        return LayoutControl(GuiDrawKind::Button, content, skin.button, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    bool Button(const GuiContent& content, const GuiStyle& style, const O&... options) {
        return LayoutControl(GuiDrawKind::Button, content, style, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    void Box(const GuiContent& content, const O&... options) {
        LayoutControl(GuiDrawKind::Box, content, skin.box, Options(options...));
    }
    template <class... O>
    requires GuiOptions<O...>
    void Box(const GuiContent& content, const GuiStyle& style, const O&... options) {
        LayoutControl(GuiDrawKind::Box, content, style, Options(options...));
    }
    void Space(float pixels);
    void FlexibleSpace();

    // --- measuring
    glm::vec2 CalcSize(const GuiContent& content, const GuiStyle& style) const;
    void SetTextMeasure(TextMeasure measure);

    // --- the result, valid from EndGui to the next BeginGui
    const std::vector<GuiDrawCommand>& drawList() const { return commands_; }
    std::string_view TextOf(const GuiDrawCommand& c) const {
        return std::string_view(text_).substr(c.textOffset, c.textLength);
    }
    const std::string& AssetName(int assetTexture) const {
        return assetNames_[static_cast<std::size_t>(assetTexture)];
    }
    // The first command of `kind` showing exactly `text`, or null.
    const GuiDrawCommand* Find(GuiDrawKind kind, std::string_view text) const;
    // The control the pointer went down on and is still held over, or -1.
    int hotControl() const { return hot_; }

    // --- the frame
    void BeginGui() override;
    void EndGui() override;

  private:
    struct Xform {
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
        Rect Apply(const Rect& r) const {
            return {r.x * scale.x + offset.x, r.y * scale.y + offset.y, r.width * scale.x,
                    r.height * scale.y};
        }
    };
    // Where a command's rect comes from once the layout is resolved.
    struct Anchor {
        int entry;   // the entry drawn (fill) or the frame it is relative to
        bool fill;   // the command covers the entry's rect
        Rect local;  // relative to the frame's content origin (fill = false)
        Xform xform;
        float imageAspect;  // Texture commands: width / height, 0 unknown
    };
    enum class OpenKind { Root, Area, Group, Vertical, Horizontal, ScrollLayout, ScrollFixed };
    struct Open {
        OpenKind kind;
        int entry;
        bool known;        // frames: absolute placement known during the pass
        glm::vec2 origin;  // frames, when known: absolute content origin
        Rect clip;         // frames, when known: absolute content clip
    };
    struct ControlRecord {
        bool valid = false;
        Rect rect;  // screen, after the matrix
        Rect clip;
        glm::vec2 content{0.0f};  // scroll views: content and view sizes
        glm::vec2 view{0.0f};
    };

    template <class... O>
    static std::array<GuiLayoutOption, sizeof...(O)> Options(const O&... options) {
        return {options...};
    }

    bool InPass();
    void StartPass();
    void Misuse(const std::string& message);
    Xform CurrentXform() const;
    const Open& CurrentFrame() const;
    int LayoutParent() const;
    int NextControlId();
    bool PointerOver(int id, const Rect* immediate, const Rect* immediateClip) const;
    bool ButtonLogic(int id, bool over, GuiControlState& state);
    GuiDrawCommand& Push(GuiDrawKind kind, const GuiContent& content, const GuiStyle* style,
                         const Anchor& anchor);
    void FixedControl(GuiDrawKind kind, const Rect& position, const GuiContent& content,
                      const GuiStyle& style, int controlId);
    bool LayoutControl(GuiDrawKind kind, const GuiContent& content, const GuiStyle& style,
                       std::span<const GuiLayoutOption> options);
    void BeginGroupEntry(GuiEntryKind kind, const GuiStyle* style, std::span<const GuiLayoutOption> options);
    void BeginFixedFrame(GuiEntryKind kind, OpenKind openKind, const Rect& position, const GuiStyle* style,
                         glm::vec2 scroll, glm::vec2 viewSize, int controlId);
    glm::vec2 BeginLayoutScroll(glm::vec2 scroll, std::span<const GuiLayoutOption> options);
    // Applies this frame's drag to `scroll` and keeps it within content - view when those are known.
    glm::vec2 DragScroll(int id, glm::vec2 scroll, bool over, const glm::vec2* content,
                         const glm::vec2* view);
    void EndEntry(OpenKind kind);
    void DrawTextureCommand(const Rect& position, const std::shared_ptr<Texture2D>* texture, int asset,
                            ScaleMode scaleMode, bool alphaBlend, float imageAspect);
    int AssetId(const std::string& name);
    void Resolve();
    static const char* OpenerName(OpenKind kind);
    static const char* CloserName(OpenKind kind);

    Engine& engine_;
    TextMeasure measure_;
    bool inPass_ = false;
    bool seenBegin_ = false;
    bool misuseReported_ = false;
    Rect screen_;

    GuiLayoutTree tree_;
    std::vector<Open> open_;
    std::vector<GuiDrawCommand> commands_;
    std::vector<Anchor> anchors_;
    std::string text_;
    std::map<std::string, int, std::less<>> assetIds_;
    std::vector<std::string> assetNames_;

    // Pointer, in GUI pixels.
    glm::vec2 lastMouse_{0.0f};
    bool pointerPresent_ = false;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    glm::vec2 pointer_{0.0f};
    glm::vec2 pointerDelta_{0.0f};

    int nextControl_ = 0;
    int hot_ = -1;                         // the control the pointer went down on
    int dragScroll_ = -1;                  // the scroll view being dragged
    std::vector<ControlRecord> previous_;  // last frame's controls, by id
    std::vector<ControlRecord> current_;
};

}  // namespace zd
