/*
 * Turns each input step's pointer state into calls on UI controls. RaycastUI picks the topmost
 * element under a point, and ControlAt climbs from it to the control that owns it. ProcessInput
 * remembers the pressed control between steps, so that drags go to it even when the pointer has
 * left it, and a click needs press and release on the same control.
 */
#include "platform/presentation/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/presentation/PointerSample.h"
#include "platform/presentation/ui/Canvas.h"
#include "platform/presentation/ui/Graphic.h"
#include "platform/presentation/ui/RectMask.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Selectable.h"

namespace zd {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this, SystemRank::UiEvents);
}
EventSystem::~EventSystem() {
    engine_.RemoveSystem(this);
}

EventSystem& EventSystem::current(Engine& engine) {
    return engine.Get<EventSystem>();
}

Node* EventSystem::RaycastUI(glm::vec2 screen) const {
    Node* best = nullptr;
    int bestOrder = 0;
    engine_.ForEachLiveNode([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        const auto* rt = n.GetComponent<RectTransform>();
        if (!rt) return;
        const Canvas* canvas = rt->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) return;
        const auto* g = n.GetComponent<Graphic>();
        const auto* s = n.GetComponent<Selectable>();
        const bool catches =
            (g && g->raycastTarget && g->isActiveAndEnabled()) || (s && s->isActiveAndEnabled());
        if (!catches || !rt->screenRect().Contains(screen) || !RectMask::Reaches(n, screen)) return;
        // Later in scene order is drawn on top, so ties go to the later node.
        const int order = canvas->rootCanvas().sortingOrder;
        // Among hits with root orders 0, 5, 5 and 3 in scene order, the third wins: the equal
        // order replaces the second, and the lower one that follows does not.
        if (!best || order >= bestOrder) {
            best = &n;
            bestOrder = order;
        }
    });
    return best;
}

Selectable* EventSystem::ControlAt(glm::vec2 screen) const {
    Node* hit = RaycastUI(screen);
    // The element hit may be a graphic inside a control, such as a label on a button, so the
    // search goes up through its parents. A graphic with no control above it gives null and still
    // blocks what lies beneath.
    return hit ? hit->GetComponentInParent<Selectable>() : nullptr;
}

void EventSystem::ProcessInput() {
    // The wheel is handled before the pointer sample's early return. The walk goes upwards until
    // an interactable control accepts the scroll by returning true.
    if (const glm::vec2 wheel = engine_.input().mouseScrollDelta(); wheel.x != 0.0f || wheel.y != 0.0f)
        for (Node* n = RaycastUI(engine_.input().mousePosition()); n; n = n->parent())
            if (auto* s = n->GetComponent<Selectable>(); s && s->IsInteractable() && s->OnScroll(wheel))
                break;
    const PointerSample p = PointerSample::From(engine_.input(), lastMouse_);
    if (!p.present) return;
    if (p.down) {
        // Forgets the earlier press first, so a press on empty space or a disabled control cannot
        // lead to a drag or click on the old one.
        pressed_ = nullptr;
        Selectable* s = ControlAt(p.position);
        if (s && s->IsInteractable()) {
            pressed_ = s;
            selected_ = &s->node();
            s->OnPointerDown(p.position);
        }
    } else if (p.held) {
        Selectable* s = pressed_.get();
        if (s && s->IsInteractable() && (p.delta.x != 0.0f || p.delta.y != 0.0f)) s->OnDrag(p.position);
    }
    // Tested separately from down and held, so a press and release within one sample still clicks.
    if (p.up) {
        Selectable* s = pressed_.get();
        // Cleared before the click handler runs, so the press is already over whatever the handler
        // does.
        pressed_ = nullptr;
        if (s && s->IsInteractable() && ControlAt(p.position) == s) s->OnPointerClick();
    }
}

}  // namespace zd
