/*
 * Carries one sizing wish per value, as a kind and a number, from a laid-out call to
 * GuiLayoutTree::ApplyOptions, which writes it into the entry's layout fields.
 */
#pragma once
// Size hints for automatically laid-out GUI calls: GuiLayout::Width(120).

namespace zd {

struct GuiLayoutOption {
    enum class Kind { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
    Kind kind = Kind::Width;
    float value = 0.0f;  // pixels, or 0/1 for the Expand kinds
};

struct GuiLayout {
    static GuiLayoutOption Width(float w) { return {GuiLayoutOption::Kind::Width, w}; }
    static GuiLayoutOption Height(float h) { return {GuiLayoutOption::Kind::Height, h}; }
    static GuiLayoutOption MinWidth(float w) { return {GuiLayoutOption::Kind::MinWidth, w}; }
    static GuiLayoutOption MaxWidth(float w) { return {GuiLayoutOption::Kind::MaxWidth, w}; }
    static GuiLayoutOption MinHeight(float h) { return {GuiLayoutOption::Kind::MinHeight, h}; }
    static GuiLayoutOption MaxHeight(float h) { return {GuiLayoutOption::Kind::MaxHeight, h}; }
    // Passing false still has an effect: it travels as 0, and ApplyOptions then clears stretchW,
    // so an entry that was set to stretch no longer does.
    static GuiLayoutOption ExpandWidth(bool e) {
        return {GuiLayoutOption::Kind::ExpandWidth, e ? 1.0f : 0.0f};
    }
    static GuiLayoutOption ExpandHeight(bool e) {
        return {GuiLayoutOption::Kind::ExpandHeight, e ? 1.0f : 0.0f};
    }
};

}  // namespace zd
