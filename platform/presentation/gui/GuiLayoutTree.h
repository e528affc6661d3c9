#pragma once
// The automatic layout of one GUI pass. The calls of the pass add entries
// (areas, groups, controls, spaces) in call order; at the end of the pass
// Resolve measures them bottom-up and places them top-down.
//
// Rules: a vertical container (the screen, an area, a vertical group, a
// scroll view) stacks its children downwards, a horizontal group
// rightwards. Neighbours are kept apart by the larger of their facing
// margins; the first and last child keep their own margin from the
// container's padded edge. Across the stacking axis a child takes the full
// width (height) if it stretches, else its preferred size. Along it, spare
// space is shared equally by the children that stretch that way (flexible
// spaces always do). Width and Height options fix a size and stop
// stretching; Min and Max options clamp.

#include <limits>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Rect.h"
#include "platform/presentation/gui/GuiLayoutOption.h"
#include "platform/presentation/gui/GuiStyle.h"

namespace zd {

enum class GuiEntryKind {
    Root,          // the screen
    Area,          // BeginArea/BeginGroup: a fixed rect, clips, stacks its children
    Vertical,      // BeginVertical
    Horizontal,    // BeginHorizontal
    Leaf,          // a control
    Space,         // Space(pixels)
    Flexible,      // FlexibleSpace
    ScrollLayout,  // layout BeginScrollView: placed by its parent, clips, scrolls its children
    ScrollFixed,   // fixed-rect BeginScrollView
};

struct GuiEntry {
    GuiEntryKind kind = GuiEntryKind::Leaf;
    int parent = -1;  // layout parent; -1 for entries with a fixed rect
    int frame = -1;   // fixed entries: the frame their rect is relative to
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
    bool inHorizontal = false;  // the layout parent stacks rightwards

    // --- sizing
    glm::vec2 pref{0.0f};  // preferred size without margins
    glm::vec2 minSize{0.0f};
    glm::vec2 maxSize{std::numeric_limits<float>::infinity()};
    bool stretchW = false;
    bool stretchH = false;
    bool fixedW = false;
    bool fixedH = false;
    RectOffset margin;
    RectOffset padding;

    // --- fixed entries and scroll views
    Rect fixedRect;             // relative to the frame's content origin
    glm::vec2 scroll{0.0f};     // scroll views: content offset
    glm::vec2 viewSize{0.0f};   // fixed scroll views: the scrolled content's size
    int controlId = -1;         // scroll views: their control
    glm::vec2 drawScale{1.0f};  // scroll views: GUI.matrix at the call, for their hit record
    glm::vec2 drawOffset{0.0f};

    // --- results, absolute GUI pixels before the matrix
    Rect rect;
    Rect clip;                      // what the entry itself may draw in
    Rect contentClip;               // what its content may draw in
    glm::vec2 contentOrigin{0.0f};  // origin of fixed-rect calls inside (frames only)
    glm::vec2 contentSize{0.0f};    // stacked size of the children, padding excluded
};

class GuiLayoutTree {
  public:
    void Clear() { entries_.clear(); }
    // Adds an entry under layout parent `parent` (or none, -1) and returns its index.
    int Add(const GuiEntry& entry, int parent);
    GuiEntry& operator[](int i) { return entries_[static_cast<std::size_t>(i)]; }
    const GuiEntry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
    int size() const { return static_cast<int>(entries_.size()); }

    static bool IsFrame(GuiEntryKind k) {
        return k == GuiEntryKind::Root || k == GuiEntryKind::Area || k == GuiEntryKind::ScrollLayout ||
               k == GuiEntryKind::ScrollFixed;
    }
    static void ApplyOptions(GuiEntry& e, std::span<const GuiLayoutOption> options);
    static Rect Intersect(const Rect& a, const Rect& b);

    // Entry 0 must be the root; it covers `screen`.
    void Resolve(const Rect& screen);

  private:
    void Measure(GuiEntry& e);
    void PlaceChildren(GuiEntry& e);

    std::vector<GuiEntry> entries_;
};

}  // namespace zd
