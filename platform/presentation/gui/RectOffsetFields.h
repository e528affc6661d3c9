#pragma once
// Lets a component list a RectOffset among its settings as a record with
// "left", "right", "top" and "bottom".

#include "platform/core/Fields.h"
#include "platform/presentation/gui/GuiStyle.h"

namespace zd {

struct RectOffsetFields {
    RectOffset& o;
    void Visit(Fields& f) {
        f.Field("left", o.left);
        f.Field("right", o.right);
        f.Field("top", o.top);
        f.Field("bottom", o.bottom);
    }
};

}  // namespace zd
