#pragma once
// The UI's pointer handling and the selected control, one per engine. At the
// input step it finds the topmost UI element under the pointer (the first
// touch, or the mouse): a press goes to the control at or above the element
// hit, a drag follows it, and a release over the same control clicks it.
// Elements hit are those with a RectTransform under an enabled canvas that
// carry a raycast-target graphic or a control, where no RectMask above them
// clips the point away; higher canvas sortingOrder wins, then later in scene
// order (drawn on top). A turn of the mouse wheel goes to the control under
// the mouse, or the nearest one around it that takes it (a list's scroll
// view, from over one of its rows).

#include <glm/vec2.hpp>

#include "platform/core/EngineExtension.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace zd {

class Engine;
class Node;
class Selectable;

class EventSystem final : public EngineExtension, public EngineSystem {
  public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    static EventSystem& current(Engine& engine);

    Node* currentSelected() const { return selected_.get(); }
    void SetSelected(Node* node) { selected_ = node; }

    // The topmost UI element at a screen point (pixels, origin bottom-left), or null.
    Node* RaycastUI(glm::vec2 screen) const;

    void ProcessInput() override;

  private:
    Selectable* ControlAt(glm::vec2 screen) const;

    Engine& engine_;
    Ref<Node> selected_;
    Ref<Selectable> pressed_;  // the control the pointer went down on
    glm::vec2 lastMouse_{0.0f};
};

}  // namespace zd
