#pragma once
// A scrolling view: dragging the pointer over it moves `content` (usually a
// child taller than the view, such as a list sized by a layout group) with
// the pointer, and a turn of the mouse wheel over it moves the content by
// `scrollSensitivity` per notch. The content is kept so that its ends never
// come inside the view: one shorter than the view sits at its top (or left).
// Put a RectMask on the same node to hide what lies outside the view.

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Selectable.h"

namespace zd {

class ScrollRect final : public Selectable {
    ZD_COMPONENT(ScrollRect)
  public:
    Ref<RectTransform> content;       // what moves; none: the view does nothing
    bool horizontal = false;          // drags move the content across; default false
    bool vertical = true;             // drags move the content up and down; default true
    float scrollSensitivity = 40.0f;  // canvas units per notch of the mouse wheel; default 40

    // Moves the content by `delta` canvas units along the enabled axes, then keeps it in bounds.
    void ScrollBy(glm::vec2 delta);
    // Brings the content's ends back to the view's edges where they came inside it.
    void Clamp();
    // How far the content's top has moved above the view's top, canvas units (0: at the start).
    float verticalOffset() const;

    void OnPointerDown(glm::vec2 screen) override;
    void OnDrag(glm::vec2 screen) override;
    bool OnScroll(glm::vec2 notches) override;
    void Visit(Fields& f) override;

  private:
    glm::vec2 lastPointer_{0.0f};  // screen pixels of the previous press or drag
};

}  // namespace zd
