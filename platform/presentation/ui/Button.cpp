/*
 * Clicks from a pointer and presses from code share one path, which selects the button's node
 * before onClick fires, so listeners find it selected.
 */
#include "platform/presentation/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/presentation/ui/EventSystem.h"

namespace zd {

ZD_DEFINE_COMPONENT(Button)

bool Button::Press() {
    if (!IsInteractable()) return false;
    engine().Get<EventSystem>().SetSelected(&node());
    onClick.Invoke();
    return true;
}

void Button::Visit(Fields& f) {
    Selectable::Visit(f);
    f.Field("onClick", onClick.persistentCalls);
}

}  // namespace zd
