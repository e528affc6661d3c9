/*
 * Runs an immediate-mode GUI: calls made between BeginGui and EndGui record draw commands and
 * layout entries, and Resolve then turns them into final rectangles. As a layout is known only at
 * that point, a laid-out control tests the pointer against the rectangle it had in the pass
 * before, found by its id. Fixed controls whose frame is already placed test against the current
 * position. The open_ stack ties the calls together: Begin calls push on it, End calls pop it, and
 * the controls between take their parent or frame from it.
 */
#include "platform/presentation/gui/Gui.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/presentation/PointerSample.h"
#include "platform/presentation/render/Texture2D.h"
#include "platform/services/Log.h"

namespace zd {

namespace {
// Counts code points per line and takes the widest line, so "ab\nabcd" at size 10 gives 4 x 10 x
// kGlyphAdvance by 2 x 10 x kLineHeight. Empty text still counts as one line.
glm::vec2 EstimateText(std::string_view text, int fontSize) {
    int lines = 1, glyphs = 0, widest = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            widest = std::max(widest, glyphs);
            glyphs = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0u) != 0x80u) {  // not a UTF-8 continuation byte
            ++glyphs;
        }
    }
    // The last line has no newline after it, so it is compared here.
    widest = std::max(widest, glyphs);
    const float size = static_cast<float>(fontSize);
    return {static_cast<float>(widest) * size * Gui::kGlyphAdvance,
            static_cast<float>(lines) * size * Gui::kLineHeight};
}

Rect Offset(const Rect& r, glm::vec2 by) {
    return {r.x + by.x, r.y + by.y, r.width, r.height};
}
}  // namespace

Gui::Gui(Engine& engine) : engine_(engine), measure_(EstimateText) {
    engine_.AddSystem(this, SystemRank::ImmediateGui);
}
Gui::~Gui() {
    engine_.RemoveSystem(this);
}

void Gui::SetTextMeasure(TextMeasure measure) {
    // An empty function restores the built-in estimate, so CalcSize can call measure_ without a
    // check.
    measure_ = measure ? std::move(measure) : TextMeasure(EstimateText);
}

const char* Gui::OpenerName(OpenKind kind) {
    switch (kind) {
        case OpenKind::Root:
            return "the screen";
        case OpenKind::Area:
            return "BeginArea()";
        case OpenKind::Group:
            return "BeginGroup()";
        case OpenKind::Vertical:
            return "BeginVertical()";
        case OpenKind::Horizontal:
            return "BeginHorizontal()";
        case OpenKind::ScrollLayout:
        case OpenKind::ScrollFixed:
            return "BeginScrollView()";
    }
    return "?";
}

const char* Gui::CloserName(OpenKind kind) {
    switch (kind) {
        case OpenKind::Root:
            return "nothing";
        case OpenKind::Area:
            return "EndArea()";
        case OpenKind::Group:
            return "EndGroup()";
        case OpenKind::Vertical:
            return "EndVertical()";
        case OpenKind::Horizontal:
            return "EndHorizontal()";
        case OpenKind::ScrollLayout:
        case OpenKind::ScrollFixed:
            return "EndScrollView()";
    }
    return "?";
}

// --- the pass ----------------------------------------------------------------------------------------

void Gui::StartPass() {
    inPass_ = true;
    misuseReported_ = false;
    // These three are open to change by callers during a pass; resetting them keeps one pass's
    // settings from leaking into the next.
    enabled = true;
    color = Color::white;
    matrix = glm::mat4(1.0f);
    tree_.Clear();
    open_.clear();
    commands_.clear();
    anchors_.clear();
    text_.clear();
    // Numbering restarts with each pass, so the control called at the same place gets the same id
    // and finds its own record in previous_.
    nextControl_ = 0;
    current_.clear();

    const Application& app = engine_.application();
    screen_ = {0.0f, 0.0f, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
    GuiEntry root;
    root.kind = GuiEntryKind::Root;
    const int r = tree_.Add(root, -1);
    // The root stays at index 0 for the whole pass: CurrentFrame falls back on it, LayoutParent
    // relies on the stack not being empty, and EndEntry starts its search above it.
    open_.push_back({OpenKind::Root, r, true, {0.0f, 0.0f}, screen_});

    // Input gives pixels from the bottom left; the GUI counts from the top left.
    const PointerSample p = PointerSample::From(engine_.input(), lastMouse_);
    pointerPresent_ = p.present;
    pointerDown_ = p.down;
    pointerHeld_ = p.held;
    pointerUp_ = p.up;
    // On a screen 600 high, an input y of 580 becomes 20. The vertical delta changes sign for the
    // same reason.
    pointer_ = {p.position.x, screen_.height - p.position.y};
    pointerDelta_ = {p.delta.x, -p.delta.y};
    // The capture is kept through the pass in which the pointer goes up, because ButtonLogic still
    // needs hot_ then to report the click.
    if (!pointerHeld_ && !pointerUp_) {
        hot_ = -1;
        dragScroll_ = -1;
    }
}

void Gui::BeginGui() {
    StartPass();
    seenBegin_ = true;
}

void Gui::EndGui() {
    if (!inPass_) return;
    // The root is not counted: a stack of 3 means 2 groups were left open.
    if (open_.size() > 1) {
        const Open& innermost = open_.back();
        engine_.log().Error("GUI: " + std::to_string(open_.size() - 1) +
                            " group(s) left open at the end of OnImmediateGui; " +
                            OpenerName(innermost.kind) + " needs a matching " + CloserName(innermost.kind) +
                            " in the same OnImmediateGui (look for an early return between them)");
        open_.resize(1);
    }
    // Resolve writes the rectangles into current_, so it must run before the swap that makes them
    // the next pass's previous_.
    Resolve();
    inPass_ = false;
    previous_.swap(current_);
    // Clearing here as well as in StartPass matters when a release is followed by a press in the
    // very next pass: the pointer is then held again, StartPass would keep the old hot_, and no
    // button could capture the new press.
    if (pointerUp_ || !pointerHeld_) {
        hot_ = -1;
        dragScroll_ = -1;
    }
}

bool Gui::InPass() {
    if (inPass_) return true;
    // Holds only until the first BeginGui. After that, a call made between passes is reported and
    // has no effect.
    if (!seenBegin_) {  // made during the engine's first GUI pass: join it
        StartPass();
        return true;
    }
    Misuse("GUI calls work only during the GUI pass; call them from a behaviour's OnImmediateGui");
    return false;
}

void Gui::Misuse(const std::string& message) {
    if (misuseReported_) return;  // one report per pass: the rest usually follows from the first
    misuseReported_ = true;
    engine_.log().Error("GUI: " + message);
}

Gui::Xform Gui::CurrentXform() const {
    Xform x;
    // glm stores columns first, so matrix[3] holds the translation. Only scale and offset along x
    // and y are kept, so a transformed rectangle is still an upright rectangle.
    x.scale = {matrix[0][0], matrix[1][1]};
    x.offset = {matrix[3][0], matrix[3][1]};
    return x;
}

const Gui::Open& Gui::CurrentFrame() const {
    // Walks outwards past open groups that are not frames, since fixed positions count from the
    // nearest frame and not from a layout group.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (GuiLayoutTree::IsFrame(tree_[it->entry].kind)) return *it;
    return open_.front();
}

int Gui::LayoutParent() const {
    return open_.back().entry;
}

int Gui::NextControlId() {
    // Ids follow call order, so they match between passes only while the same controls are called
    // in the same order. The slot made here stays unfilled until Resolve writes to it.
    const int id = nextControl_++;
    if (current_.size() <= static_cast<std::size_t>(id)) current_.resize(static_cast<std::size_t>(id) + 1);
    return id;
}

int Gui::AssetId(const std::string& name) {
    // An id is the name's index in assetNames_. StartPass leaves both tables alone, so a name
    // keeps its id from pass to pass.
    const auto it = assetIds_.find(name);
    if (it != assetIds_.end()) return it->second;
    const int id = static_cast<int>(assetNames_.size());
    assetNames_.push_back(name);
    assetIds_.emplace(name, id);
    return id;
}

// --- pointer -------------------------------------------------------------------------------------------

bool Gui::PointerOver(int id, const Rect* immediate, const Rect* immediateClip) const {
    if (!pointerPresent_) return false;
    // The caller knows the rectangle already in this pass. It must then pass the clip too, as both
    // are tested: a control scrolled out of its frame does not react.
    if (immediate) {
        const Xform x = CurrentXform();
        return x.Apply(*immediate).Contains(pointer_) && x.Apply(*immediateClip).Contains(pointer_);
    }
    // Otherwise the record of the previous pass decides. A control in its first pass has none, so
    // it cannot be hovered or clicked until the next one.
    if (id < 0 || static_cast<std::size_t>(id) >= previous_.size()) return false;
    const ControlRecord& r = previous_[static_cast<std::size_t>(id)];
    return r.valid && r.rect.Contains(pointer_) && r.clip.Contains(pointer_);
}

bool Gui::ButtonLogic(int id, bool over, GuiControlState& state) {
    // Leaves before hot_ is touched, so a disabled button neither captures a press nor reports a
    // click.
    if (!enabled) {
        state = GuiControlState::Disabled;
        return false;
    }
    // The first button called under the pointer captures the press, and later ones that overlap it
    // do not.
    if (pointerDown_ && over && hot_ < 0) hot_ = id;
    // Press and release must land on the same button: pressing 3 and releasing over 4 clicks
    // neither, as hot_ is still 3. Dragging off 3 and back before the release does click it.
    const bool clicked = pointerUp_ && over && hot_ == id;
    state = hot_ == id && over && pointerHeld_ ? GuiControlState::Active
                                               : (over ? GuiControlState::Hover : GuiControlState::Normal);
    return clicked;
}

glm::vec2 Gui::DragScroll(int id, glm::vec2 scroll, bool over, const glm::vec2* content,
                          const glm::vec2* view) {
    if (enabled && pointerDown_ && over) dragScroll_ = id;  // inner views come later and win
    // The press pass itself does not scroll. An outer view captures first and an inner one may
    // take over later in that pass; without this check the outer one would already have moved.
    if (dragScroll_ == id && pointerHeld_ && !pointerDown_) {
        const Xform x = CurrentXform();
        // The content follows the pointer, so the scroll goes the opposite way. Dividing by the
        // scale turns screen pixels into GUI units: a drag of -10 at scale 2 adds 5. A scale of 0
        // adds nothing instead of dividing by zero.
        scroll.x -= x.scale.x != 0.0f ? pointerDelta_.x / x.scale.x : 0.0f;
        scroll.y -= x.scale.y != 0.0f ? pointerDelta_.y / x.scale.y : 0.0f;
    }
    // With no sizes known, as in a layout view's first pass, only the lower bound of 0 applies.
    glm::vec2 hi{std::numeric_limits<float>::infinity()};
    if (content && view) {
        // Content 300 high in a view of 100 scrolls up to 200; content smaller than the view stays
        // at 0.
        hi = glm::max(glm::vec2(0.0f), *content - *view);
    } else if (static_cast<std::size_t>(id) < previous_.size() &&
               previous_[static_cast<std::size_t>(id)].valid) {
        const ControlRecord& r = previous_[static_cast<std::size_t>(id)];
        hi = glm::max(glm::vec2(0.0f), r.content - r.view);
    }
    return glm::clamp(scroll, glm::vec2(0.0f), hi);
}

// --- drawing ---------------------------------------------------------------------------------------------

GuiDrawCommand& Gui::Push(GuiDrawKind kind, const GuiContent& content, const GuiStyle* style,
                          const Anchor& anchor) {
    GuiDrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    if (!content.text.empty()) {
        // All texts of a pass share one buffer. An offset stays right when the buffer grows and
        // moves, where a pointer into it would not.
        c.textOffset = static_cast<std::uint32_t>(text_.size());
        c.textLength = static_cast<std::uint32_t>(content.text.size());
        text_.append(content.text);
    }
    if (content.image) c.texture = *content.image;
    if (style) {
        c.fontSize = style->fontSize;
        c.alignment = style->alignment;
        c.textColor = style->textColor;
        c.padding = style->padding;
    }
    c.color = color;
    if (!enabled) c.state = GuiControlState::Disabled;
    // anchors_ runs parallel to commands_, and Resolve pairs them by index, so each command needs
    // exactly one anchor. The returned reference holds only until the next Push.
    anchors_.push_back(anchor);
    return c;
}

void Gui::FixedControl(GuiDrawKind kind, const Rect& position, const GuiContent& content,
                       const GuiStyle& style, int controlId) {
    // The position is kept relative to the frame and made absolute in Resolve. The transform is
    // captured now because the caller may change matrix before the pass ends.
    const Anchor a{CurrentFrame().entry, false, position, CurrentXform(), 0.0f};
    Push(kind, content, &style, a).controlId = controlId;
}

void Gui::Label(const Rect& position, const GuiContent& content, const GuiStyle& style) {
    if (!InPass()) return;
    FixedControl(GuiDrawKind::Label, position, content, style, -1);
}

void Gui::Box(const Rect& position, const GuiContent& content, const GuiStyle& style) {
    if (!InPass()) return;
    FixedControl(GuiDrawKind::Box, position, content, style, -1);
}

bool Gui::Button(const Rect& position, const GuiContent& content, const GuiStyle& style) {
    if (!InPass()) return false;
    const int id = NextControlId();
    const Open& f = CurrentFrame();
    const Rect abs = Offset(position, f.origin);
    // Inside a layout scroll view the frame's origin is not known until Resolve, so the test falls
    // back on the previous pass.
    const bool over = f.known ? PointerOver(id, &abs, &f.clip) : PointerOver(id, nullptr, nullptr);
    GuiControlState state = GuiControlState::Normal;
    const bool clicked = ButtonLogic(id, over, state);
    FixedControl(GuiDrawKind::Button, position, content, style, id);
    commands_.back().state = state;
    return clicked;
}

void Gui::DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture, ScaleMode scaleMode,
                      bool alphaBlend, float imageAspect) {
    if (!InPass() || !texture) return;
    DrawTextureCommand(position, &texture, -1, scaleMode, alphaBlend, imageAspect);
}

void Gui::DrawTexture(const Rect& position, const AssetRef& texture, ScaleMode scaleMode, bool alphaBlend,
                      float imageAspect) {
    if (!InPass() || !texture) return;
    DrawTextureCommand(position, nullptr, AssetId(texture.name), scaleMode, alphaBlend, imageAspect);
}

void Gui::DrawTextureCommand(const Rect& position, const std::shared_ptr<Texture2D>* texture, int asset,
                             ScaleMode scaleMode, bool alphaBlend, float imageAspect) {
    float aspect = imageAspect;
    // Without a given aspect, the texture's own is used: 200 x 100 gives 2. For an asset known
    // only by name the aspect stays as passed, and at 0 or less Resolve fills the whole rectangle.
    if (aspect <= 0.0f && texture && (*texture)->height() > 0)
        aspect = static_cast<float>((*texture)->width()) / static_cast<float>((*texture)->height());
    const Anchor a{CurrentFrame().entry, false, position, CurrentXform(), aspect};
    GuiDrawCommand& c = texture ? Push(GuiDrawKind::Texture, GuiContent(*texture), nullptr, a)
                                : Push(GuiDrawKind::Texture, GuiContent(), nullptr, a);
    c.assetTexture = asset;
    c.scaleMode = scaleMode;
    c.alphaBlend = alphaBlend;
}

// --- frames and groups ----------------------------------------------------------------------------------

void Gui::BeginFixedFrame(GuiEntryKind kind, OpenKind openKind, const Rect& position, const GuiStyle* style,
                          glm::vec2 scroll, glm::vec2 viewSize, int controlId) {
    const Open f = CurrentFrame();  // a copy: open_ grows below
    GuiEntry e;
    e.kind = kind;
    e.frame = f.entry;
    e.fixedRect = position;
    e.scroll = scroll;
    e.viewSize = viewSize;
    e.controlId = controlId;
    const Xform x = CurrentXform();
    e.drawScale = x.scale;
    e.drawOffset = x.offset;
    if (style) e.padding = style->padding;
    // A parent of -1 keeps the frame out of the layout flow; e.frame records what its position
    // counts from.
    const int index = tree_.Add(e, -1);
    // Pushed before the contents, so the background precedes them in the command list.
    if (style) Push(GuiDrawKind::Background, GuiContent(), style, {index, true, {}, x, 0.0f});
    // A frame at (10, 20) scrolled by (0, 30) gives its children the origin (10, -10). The clip
    // can only shrink with nesting, and known is inherited, so a fixed frame inside an unplaced
    // one is unplaced too.
    const Rect abs = Offset(position, f.origin);
    open_.push_back(
        {openKind, index, f.known, abs.position() - scroll, GuiLayoutTree::Intersect(f.clip, abs)});
}

void Gui::BeginArea(const Rect& screenRect) {
    if (!InPass()) return;
    BeginFixedFrame(GuiEntryKind::Area, OpenKind::Area, screenRect, nullptr, {}, {}, -1);
}

void Gui::BeginArea(const Rect& screenRect, const GuiStyle& style) {
    if (!InPass()) return;
    BeginFixedFrame(GuiEntryKind::Area, OpenKind::Area, screenRect, &style, {}, {}, -1);
}

void Gui::EndArea() {
    EndEntry(OpenKind::Area);
}

void Gui::BeginGroup(const Rect& position) {
    if (!InPass()) return;
    // Lays out exactly like an area; only the open kind differs, so that EndArea cannot close a
    // group.
    BeginFixedFrame(GuiEntryKind::Area, OpenKind::Group, position, nullptr, {}, {}, -1);
}

void Gui::EndGroup() {
    EndEntry(OpenKind::Group);
}

// The scroll position is not stored here: the caller has to keep the returned value and pass it in
// again next pass, or a drag has no lasting effect.
glm::vec2 Gui::BeginScrollView(const Rect& position, glm::vec2 scrollPosition, const Rect& viewRect) {
    if (!InPass()) return scrollPosition;
    const int id = NextControlId();
    const Open& f = CurrentFrame();
    const Rect abs = Offset(position, f.origin);
    const bool over = f.known ? PointerOver(id, &abs, &f.clip) : PointerOver(id, nullptr, nullptr);
    const glm::vec2 content = viewRect.size(), view = position.size();
    // Both sizes are given by the caller, so the limit is exact in this pass. The scroll must be
    // settled before the frame opens, as it shifts the origin of the contents.
    const glm::vec2 scroll = DragScroll(id, scrollPosition, over, &content, &view);
    BeginFixedFrame(GuiEntryKind::ScrollFixed, OpenKind::ScrollFixed, position, nullptr, scroll, content, id);
    return scroll;
}

glm::vec2 Gui::BeginLayoutScroll(glm::vec2 scroll, std::span<const GuiLayoutOption> options) {
    if (!InPass()) return scroll;
    const int id = NextControlId();
    // Neither the view's place nor its content size is known yet, so both the pointer test and the
    // scroll limit come from the previous pass.
    const glm::vec2 next = DragScroll(id, scroll, PointerOver(id, nullptr, nullptr), nullptr, nullptr);
    GuiEntry e;
    e.kind = GuiEntryKind::ScrollLayout;
    e.margin = skin.scrollView.margin;
    e.padding = skin.scrollView.padding;
    e.stretchW = skin.scrollView.stretchWidth;
    e.stretchH = skin.scrollView.stretchHeight;
    // Applied after the skin's values so that the caller's options have the last word.
    GuiLayoutTree::ApplyOptions(e, options);
    e.scroll = next;
    e.controlId = id;
    const Xform x = CurrentXform();
    e.drawScale = x.scale;
    e.drawOffset = x.offset;
    const int index = tree_.Add(e, LayoutParent());
    open_.push_back({OpenKind::ScrollLayout, index, false, {}, {}});
    return next;
}

void Gui::EndScrollView() {
    if (!InPass()) return;
    // Both kinds of scroll view share this call, so the innermost open one decides which to close.
    // With none open, the initial value simply leads EndEntry to its error message.
    OpenKind kind = OpenKind::ScrollLayout;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->kind == OpenKind::ScrollFixed || it->kind == OpenKind::ScrollLayout) {
            kind = it->kind;
            break;
        }
    }
    EndEntry(kind);
}

void Gui::BeginGroupEntry(GuiEntryKind kind, const GuiStyle* style,
                          std::span<const GuiLayoutOption> options) {
    if (!InPass()) return;
    GuiEntry e;
    e.kind = kind;
    e.stretchW = true;  // groups take the width they are given, like controls
    if (style) {
        e.margin = style->margin;
        e.padding = style->padding;
        e.stretchW = style->stretchWidth;
        e.stretchH = style->stretchHeight;
    }
    GuiLayoutTree::ApplyOptions(e, options);
    const int index = tree_.Add(e, LayoutParent());
    if (style) Push(GuiDrawKind::Background, GuiContent(), style, {index, true, {}, CurrentXform(), 0.0f});
    open_.push_back(
        {kind == GuiEntryKind::Vertical ? OpenKind::Vertical : OpenKind::Horizontal, index, false, {}, {}});
}

void Gui::EndEntry(OpenKind kind) {
    if (!InPass()) return;
    const char* closer = CloserName(kind);
    bool anyOpen = false;
    // Tells a closer with no opener at all from one called out of order, as the two get different
    // messages. Neither changes the stack: after BeginVertical, BeginHorizontal, EndVertical, both
    // groups are still open.
    for (std::size_t i = 1; i < open_.size(); ++i) anyOpen = anyOpen || open_[i].kind == kind;
    if (!anyOpen) {
        Misuse(std::string(closer) + " called without a matching " + OpenerName(kind) +
               "; remove it or add the Begin call before it");
        return;
    }
    if (open_.back().kind != kind) {
        Misuse(std::string(closer) + " called while the innermost open group was started by " +
               OpenerName(open_.back().kind) + "; close groups in the reverse order they were opened");
        return;
    }
    open_.pop_back();
}

// --- layout controls
// ------------------------------------------------------------------------------------------

glm::vec2 Gui::CalcSize(const GuiContent& content, const GuiStyle& style) const {
    glm::vec2 size{0.0f};
    // Content with neither text nor image is measured too, which with the built-in estimate keeps
    // an empty control one line high.
    if (!content.text.empty() || !content.image) size = measure_(content.text, style.fontSize);
    if (content.image && *content.image) {
        const Texture2D& t = **content.image;
        // Image and text sit side by side: text of 40 x 16 with an image of 32 x 32 needs 72 x 32,
        // before padding.
        size.x += static_cast<float>(t.width());
        size.y = std::max(size.y, static_cast<float>(t.height()));
    }
    return size + glm::vec2(style.padding.horizontal(), style.padding.vertical());
}

bool Gui::LayoutControl(GuiDrawKind kind, const GuiContent& content, const GuiStyle& style,
                        std::span<const GuiLayoutOption> options) {
    if (!InPass()) return false;
    // Only buttons take an id, so labels and boxes can come and go without shifting the ids of the
    // controls after them.
    const int id = kind == GuiDrawKind::Button ? NextControlId() : -1;
    GuiEntry e;
    e.kind = GuiEntryKind::Leaf;
    e.margin = style.margin;
    e.padding = style.padding;
    e.pref = CalcSize(content, style);
    // A fixed size in the style replaces the measured one and turns off stretching along that
    // axis; 0 or less means not fixed.
    if (style.fixedWidth > 0.0f) {
        e.pref.x = style.fixedWidth;
        e.fixedW = true;
    }
    if (style.fixedHeight > 0.0f) {
        e.pref.y = style.fixedHeight;
        e.fixedH = true;
    }
    e.stretchW = style.stretchWidth && !e.fixedW;
    e.stretchH = style.stretchHeight && !e.fixedH;
    GuiLayoutTree::ApplyOptions(e, options);
    const int index = tree_.Add(e, LayoutParent());

    bool clicked = false;
    GuiControlState state = GuiControlState::Normal;
    if (id >= 0) clicked = ButtonLogic(id, PointerOver(id, nullptr, nullptr), state);
    GuiDrawCommand& c = Push(kind, content, &style, {index, true, {}, CurrentXform(), 0.0f});
    c.controlId = id;
    // Without an id the state set by Push must stand, or a disabled label would be turned back to
    // Normal.
    if (id >= 0) c.state = state;
    return clicked;
}

void Gui::Space(float pixels) {
    if (!InPass()) return;
    GuiEntry e;
    e.kind = GuiEntryKind::Space;
    // The gap runs along the parent's direction: a width in a horizontal group, a height anywhere
    // else.
    if (tree_[LayoutParent()].kind == GuiEntryKind::Horizontal) {
        e.pref.x = pixels;
    } else {
        e.pref.y = pixels;
    }
    tree_.Add(e, LayoutParent());
}

void Gui::FlexibleSpace() {
    if (!InPass()) return;
    GuiEntry e;
    e.kind = GuiEntryKind::Flexible;
    // Stretches along the parent's direction only, so it takes up spare room there without
    // claiming any across it.
    if (tree_[LayoutParent()].kind == GuiEntryKind::Horizontal) {
        e.stretchW = true;
    } else {
        e.stretchH = true;
    }
    tree_.Add(e, LayoutParent());
}

// --- resolving
// --------------------------------------------------------------------------------------------------

void Gui::Resolve() {
    // Must come first: the loops below read the rectangles, clips and content sizes it works out.
    tree_.Resolve(screen_);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        GuiDrawCommand& c = commands_[i];
        const Anchor& a = anchors_[i];
        const GuiEntry& e = tree_[a.entry];
        // Laid-out controls and backgrounds fill their own entry; fixed ones are placed from their
        // frame's content origin.
        const Rect r = a.fill ? e.rect : Offset(a.local, e.contentOrigin);
        const Rect clip = a.fill ? e.clip : e.contentClip;
        c.rect = a.xform.Apply(r);
        c.clip = a.xform.Apply(clip);
        c.padding = {c.padding.left * a.xform.scale.x, c.padding.right * a.xform.scale.x,
                     c.padding.top * a.xform.scale.y, c.padding.bottom * a.xform.scale.y};
        Rect fitted = r;
        // Skips an unknown aspect and empty rectangles, which would lead to a division by zero.
        if (c.kind == GuiDrawKind::Texture && a.imageAspect > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float rectAspect = r.width / r.height;
            const bool wider = a.imageAspect > rectAspect;
            if (c.scaleMode == ScaleMode::ScaleToFit) {
                // In a 200 x 100 rectangle, an image of aspect 4 becomes 200 x 50, moved down 25;
                // one of aspect 1 becomes 100 x 100, moved right 50.
                if (wider) {
                    const float h = r.width / a.imageAspect;
                    fitted = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
                } else {
                    const float w = r.height * a.imageAspect;
                    fitted = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
                }
            } else if (c.scaleMode == ScaleMode::ScaleAndCrop) {
                // The rectangle stays full and the texture is cut instead. Aspect 2 in a square
                // shows the middle half of the width: u = 0.5, starting at 0.25. The other branch
                // cuts the height likewise.
                if (wider) {
                    const float u = rectAspect / a.imageAspect;
                    c.uv = {(1.0f - u) * 0.5f, 0.0f, u, 1.0f};
                } else {
                    const float v = a.imageAspect / rectAspect;
                    c.uv = {0.0f, (1.0f - v) * 0.5f, 1.0f, v};
                }
            }
        }
        c.drawRect = a.xform.Apply(fitted);
        // Stores the transformed rectangle, as the pointer is in screen pixels. Button ids reach
        // their records through the commands.
        if (c.controlId >= 0) {
            ControlRecord& rec = current_[static_cast<std::size_t>(c.controlId)];
            rec.valid = true;
            rec.rect = c.rect;
            rec.clip = c.clip;
        }
    }
    // Scroll views put their id on the tree entry and not on a command, so their records are
    // filled here, using the transform saved when the view was opened.
    for (int i = 0; i < tree_.size(); ++i) {
        const GuiEntry& e = tree_[i];
        if (e.controlId < 0) continue;
        const Xform x{e.drawScale, e.drawOffset};
        ControlRecord& rec = current_[static_cast<std::size_t>(e.controlId)];
        rec.valid = true;
        rec.rect = x.Apply(e.rect);
        rec.clip = x.Apply(e.clip);
        // These two sizes stay in GUI units, and DragScroll limits the next pass's scroll to their
        // difference.
        rec.view = e.rect.size() - glm::vec2(e.padding.horizontal(), e.padding.vertical());
        rec.content = e.kind == GuiEntryKind::ScrollFixed ? e.viewSize : e.contentSize;
    }
}

const GuiDrawCommand* Gui::Find(GuiDrawKind kind, std::string_view text) const {
    // The first match in call order wins. The pointer refers into commands_, so it must not be
    // kept once another pass starts.
    for (const GuiDrawCommand& c : commands_)
        if (c.kind == kind && TextOf(c) == text) return &c;
    return nullptr;
}

}  // namespace zd
