#pragma once
// Stacks the active children of its node from the top down, like the rows
// of a list: each child's RectTransform is placed below the one before with
// `spacing` between them, inside `padding`. Rows keep their own height
// unless `childHeight` gives them one; across, they fill the width inside
// the padding (`childControlWidth`) or keep their width and sit as
// `childAlignment` says. With `fitHeight` the group's own rectangle grows or
// shrinks to its rows, so that a scroll view holding it can scroll it (give
// it a pivot on its top edge, so that it grows downwards).
//
// The rows are arranged after every frame's Update (rows made during the
// frame are in place before it is drawn), when the group is enabled, and
// whenever Arrange() is called.

#include "platform/core/Behaviour.h"
#include "platform/presentation/TextAnchor.h"
#include "platform/presentation/gui/GuiStyle.h"

namespace zd {

class VerticalLayoutGroup final : public Behaviour {
    ZD_COMPONENT(VerticalLayoutGroup)
  public:
    RectOffset padding;    // free space inside the edges, canvas units, default 0
    float spacing = 0.0f;  // between two rows, canvas units, default 0
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // across: where narrower rows sit (its column)
    bool childControlWidth = true;  // rows take the width inside the padding; default true
    float childHeight = 0.0f;       // > 0: every row gets this height; 0 (default): rows keep theirs
    bool fitHeight = false;         // the group's height follows its rows; default false

    // Places the rows now.
    void Arrange();

    void Visit(Fields& f) override;
    void OnEnable() override { Arrange(); }
    void AfterUpdate() override { Arrange(); }
};

}  // namespace zd
