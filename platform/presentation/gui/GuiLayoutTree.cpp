/*
 * Lays out a frame's entries in two sweeps over one flat vector, linked by index into parent,
 * first child and next sibling. Add appends entries in call order, so a parent has a lower index
 * than its children. Resolve relies on that: a backward sweep lets Measure derive preferred sizes
 * from the children up, then a forward sweep fixes each entry's rect and clip before PlaceChildren
 * hands rects to its children. Sizes, options and tree links must therefore be complete before
 * Resolve runs.
 */
#include "platform/presentation/gui/GuiLayoutTree.h"

#include <algorithm>

namespace zd {

namespace {
bool Stacks(GuiEntryKind k) {
    return k != GuiEntryKind::Leaf && k != GuiEntryKind::Space && k != GuiEntryKind::Flexible;
}
// Every other stacking kind, including the root, areas and scroll views, runs downwards.
bool StacksRightwards(GuiEntryKind k) {
    return k == GuiEntryKind::Horizontal;
}
}  // namespace

// The parent must already be in the tree, or be negative for an entry without one. Tracking
// lastChild lets a new entry join the end of the sibling chain without walking it.
int GuiLayoutTree::Add(const GuiEntry& entry, int parent) {
    const int index = size();
    entries_.push_back(entry);
    // Taken after push_back, which may move the storage and leave earlier references dangling.
    GuiEntry& e = entries_.back();
    e.parent = parent;
    if (parent >= 0) {
        GuiEntry& p = (*this)[parent];
        e.inHorizontal = StacksRightwards(p.kind);
        if (p.lastChild >= 0) {
            (*this)[p.lastChild].nextSibling = index;
        } else {
            p.firstChild = index;
        }
        p.lastChild = index;
    }
    return index;
}

// Options apply in order, so a later one wins: Width(100) followed by ExpandWidth(true) stretches
// from a base of 100, while the reverse order ends with stretching off.
void GuiLayoutTree::ApplyOptions(GuiEntry& e, std::span<const GuiLayoutOption> options) {
    using K = GuiLayoutOption::Kind;
    for (const GuiLayoutOption& o : options) {
        switch (o.kind) {
            case K::Width:
                e.pref.x = o.value;
                e.fixedW = true;
                e.stretchW = false;
                break;
            case K::Height:
                e.pref.y = o.value;
                e.fixedH = true;
                e.stretchH = false;
                break;
            case K::MinWidth:
                e.minSize.x = o.value;
                break;
            case K::MaxWidth:
                e.maxSize.x = o.value;
                break;
            case K::MinHeight:
                e.minSize.y = o.value;
                break;
            case K::MaxHeight:
                e.maxSize.y = o.value;
                break;
            case K::ExpandWidth:
                e.stretchW = o.value != 0.0f;
                break;
            case K::ExpandHeight:
                e.stretchH = o.value != 0.0f;
                break;
        }
    }
}

Rect GuiLayoutTree::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that do not overlap give a zero size instead of a negative one: x spans 0..100 and
    // 150..200 yield x 150, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void GuiLayoutTree::Measure(GuiEntry& e) {
    if (e.kind == GuiEntryKind::Space || e.kind == GuiEntryKind::Flexible) return;  // set when added
    if (Stacks(e.kind)) {
        const bool across = StacksRightwards(e.kind);  // main axis is x
        float along = 0.0f, side = 0.0f, lastMargin = 0.0f;
        bool first = true;
        for (int c = e.firstChild; c >= 0; c = (*this)[c].nextSibling) {
            const GuiEntry& ch = (*this)[c];
            const float m0 = across ? ch.margin.left : ch.margin.top;
            const float m1 = across ? ch.margin.right : ch.margin.bottom;
            // Neighbouring margins overlap, so the larger one counts once. Two children 50 and 30
            // wide with margins of 4 take 4 + 50 + 4 + 30 + 4 = 92.
            along += first ? m0 : std::max(lastMargin, m0);
            along += across ? ch.pref.x : ch.pref.y;
            lastMargin = m1;
            first = false;
            const float s = across ? ch.pref.y + ch.margin.vertical() : ch.pref.x + ch.margin.horizontal();
            side = std::max(side, s);
        }
        along += lastMargin;
        // Kept without padding and even when the group's own size is fixed, because PlaceChildren
        // compares it with the room inside the padding.
        e.contentSize = across ? glm::vec2(along, side) : glm::vec2(side, along);
        const glm::vec2 padded = e.contentSize + glm::vec2(e.padding.horizontal(), e.padding.vertical());
        if (!e.fixedW) e.pref.x = padded.x;
        if (!e.fixedH) e.pref.y = padded.y;
    }
    // Limits bind fixed sizes too: Width(120) with MaxWidth(100) gives 100. If the maximum is
    // below the minimum, the minimum wins, which also keeps the clamp bounds in order.
    e.pref = glm::clamp(e.pref, e.minSize, glm::max(e.minSize, e.maxSize));
}

void GuiLayoutTree::PlaceChildren(GuiEntry& e) {
    if (!Stacks(e.kind)) return;
    Rect inner{e.rect.x + e.padding.left, e.rect.y + e.padding.top, e.rect.width - e.padding.horizontal(),
               e.rect.height - e.padding.vertical()};
    // Scrolling moves the children's space, not the view. With a view 100 high, content 300 high
    // and scroll.y 40, inner starts 40 higher and is 300 high, so the content is not squeezed into
    // the view.
    if (e.kind == GuiEntryKind::ScrollLayout || e.kind == GuiEntryKind::ScrollFixed) {
        const glm::vec2 content = e.kind == GuiEntryKind::ScrollFixed ? e.viewSize : e.contentSize;
        inner = {inner.x - e.scroll.x, inner.y - e.scroll.y, std::max(inner.width, content.x),
                 std::max(inner.height, content.y)};
    }
    const bool across = StacksRightwards(e.kind);
    const float avail = across ? inner.width : inner.height;
    const float used = across ? e.contentSize.x : e.contentSize.y;
    int stretchers = 0;
    for (int c = e.firstChild; c >= 0; c = (*this)[c].nextSibling)
        if (across ? (*this)[c].stretchW : (*this)[c].stretchH) ++stretchers;
    // Spare room is split equally and added to each preferred size: 300 available and 180 used
    // leaves 60 for each of two stretchers. Share and cut cannot both be nonzero.
    const float share =
        stretchers > 0 && avail > used ? (avail - used) / static_cast<float>(stretchers) : 0.0f;
    // Short of room, scroll views give up size (down to their minimum): they can scroll what does not fit.
    int shrinkers = 0;
    for (int c = e.firstChild; c >= 0; c = (*this)[c].nextSibling)
        if ((*this)[c].kind == GuiEntryKind::ScrollLayout &&
            !(across ? (*this)[c].fixedW : (*this)[c].fixedH))
            ++shrinkers;
    const float cut = shrinkers > 0 && used > avail ? (used - avail) / static_cast<float>(shrinkers) : 0.0f;

    // This walk must combine margins exactly as Measure does, or the children would not fill the
    // length that `used` stands for.
    float cursor = across ? inner.x : inner.y;
    float lastMargin = 0.0f;
    bool first = true;
    for (int c = e.firstChild; c >= 0; c = (*this)[c].nextSibling) {
        GuiEntry& ch = (*this)[c];
        const float m0 = across ? ch.margin.left : ch.margin.top;
        cursor += first ? m0 : std::max(lastMargin, m0);
        first = false;
        lastMargin = across ? ch.margin.right : ch.margin.bottom;

        const bool stretchAlong = across ? ch.stretchW : ch.stretchH;
        const bool stretchSide = across ? ch.stretchH : ch.stretchW;
        const bool fixedSide = across ? ch.fixedH : ch.fixedW;
        float sizeAlong = (across ? ch.pref.x : ch.pref.y) + (stretchAlong ? share : 0.0f);
        if (ch.kind == GuiEntryKind::ScrollLayout && !(across ? ch.fixedW : ch.fixedH)) sizeAlong -= cut;
        const float sideAvail =
            across ? inner.height - ch.margin.vertical() : inner.width - ch.margin.horizontal();
        const float prefSide = across ? ch.pref.y : ch.pref.x;
        // Across the stack, a fixed size may overflow while an unfixed one is capped. In a column
        // with 190 free, a preferred width of 250 becomes 190, but Width(250) stays 250.
        float sizeSide = stretchSide ? sideAvail : (fixedSide ? prefSide : std::min(prefSide, sideAvail));
        // Clamped again because share and cut came after Measure. What a limit takes away or gives
        // back is not redistributed among the siblings.
        const glm::vec2 lo = ch.minSize, hi = glm::max(ch.minSize, ch.maxSize);
        if (across) {
            sizeAlong = std::clamp(sizeAlong, lo.x, hi.x);
            sizeSide = std::clamp(sizeSide, lo.y, hi.y);
            ch.rect = {cursor, inner.y + ch.margin.top, sizeAlong, sizeSide};
        } else {
            sizeAlong = std::clamp(sizeAlong, lo.y, hi.y);
            sizeSide = std::clamp(sizeSide, lo.x, hi.x);
            ch.rect = {inner.x + ch.margin.left, cursor, sizeSide, sizeAlong};
        }
        cursor += sizeAlong;
    }
}

void GuiLayoutTree::Resolve(const Rect& screen) {
    if (entries_.empty()) return;
    for (int i = size() - 1; i >= 0; --i) Measure((*this)[i]);  // children come after their parents

    for (int i = 0; i < size(); ++i) {
        GuiEntry& e = (*this)[i];
        switch (e.kind) {
            case GuiEntryKind::Root:
                e.rect = screen;
                e.clip = screen;
                break;
            case GuiEntryKind::Area:
            case GuiEntryKind::ScrollFixed: {
                // The frame needs a lower index than this entry, since its contentOrigin and
                // contentClip are read here and must already be final for this pass.
                const GuiEntry& f = (*this)[e.frame];
                e.rect = {f.contentOrigin.x + e.fixedRect.x, f.contentOrigin.y + e.fixedRect.y,
                          e.fixedRect.width, e.fixedRect.height};
                e.clip = f.contentClip;
                break;
            }
            default:
                e.clip = (*this)[e.parent].contentClip;  // the rect was set by the parent
                break;
        }
        if (IsFrame(e.kind)) {
            // Clips only narrow with nesting, so a child frame reaching outside its parent stays
            // cut off there.
            e.contentClip = Intersect(e.clip, e.rect);
            // Subtracting the scroll carries fixed-rect content along: a view at y 100 scrolled by
            // 40 puts local y 50 at 110.
            e.contentOrigin = e.rect.position() - e.scroll;
        } else {
            e.contentClip = e.clip;
        }
        PlaceChildren(e);
    }
}

}  // namespace zd
