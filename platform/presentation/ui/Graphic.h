#pragma once
// The base of visible UI elements: a colour, and whether it catches pointers
// (a graphic that does blocks the controls beneath it).

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zd {

class Graphic : public Component {
  public:
    Color color = Color::white;  // tint
    bool raycastTarget = true;   // takes pointer presses, hiding what is beneath

    void Visit(Fields& f) override {
        f.Field("color", color);
        f.Field("raycastTarget", raycastTarget);
    }
};

}  // namespace zd
