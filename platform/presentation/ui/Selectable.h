#pragma once
// The base of UI controls that answer the pointer. The event system calls
// the pointer hooks for the control under the pointer.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace zd {

class Selectable : public Component {
  public:
    bool interactable = true;  // false: drawn disabled and deaf to the pointer

    // Interactable, enabled and on an active node.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // Pointer hooks, in screen pixels (origin bottom-left); called only while interactable.
    virtual void OnPointerDown(glm::vec2 /*screen*/) {}
    virtual void OnDrag(glm::vec2 /*screen*/) {}
    // Released over the control it went down on.
    virtual void OnPointerClick() {}
    // The mouse wheel turned over it (notches, +y away from the player);
    // false passes the turn on to the control it lies in.
    virtual bool OnScroll(glm::vec2 /*notches*/) { return false; }

    void Visit(Fields& f) override { f.Field("interactable", interactable); }
};

}  // namespace zd
