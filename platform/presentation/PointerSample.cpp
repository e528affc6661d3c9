/*
 * Reduces touch and mouse input to one pointer record: touch 0 wins while there is a touch, the
 * mouse serves otherwise, and both paths store the mouse position.
 */
#include "platform/presentation/PointerSample.h"

#include "platform/core/Input.h"

namespace zd {

PointerSample PointerSample::From(const Input& input, glm::vec2& lastMouse) {
    PointerSample p;
    if (input.touchCount() > 0) {
        const Touch& t = input.GetTouch(0);
        p.present = true;
        p.position = t.position;
        p.delta = t.deltaPosition;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.up;
        // Kept current during touches, so that the first mouse delta after one does not span the
        // whole touch.
        lastMouse = input.mousePosition();
        return p;
    }
    p.position = input.mousePosition();
    p.delta = p.position - lastMouse;
    lastMouse = p.position;
    p.down = input.GetMouseButtonDown(0);
    p.up = input.GetMouseButtonUp(0);
    p.held = input.GetMouseButton(0);
    p.present = p.down || p.up || p.held;
    return p;
}

}  // namespace zd
