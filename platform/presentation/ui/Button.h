#pragma once
// A UI button: a click calls the designer-bound methods, then the listeners
// added in code.

#include "platform/presentation/ui/Selectable.h"
#include "platform/presentation/ui/UiEvent.h"

namespace zd {

class Button final : public Selectable {
    ZD_COMPONENT(Button)
  public:
    UiEvent<> onClick;  // fired by a click; its designer-bound calls are a setting

    // Clicks the button as a pointer would: selects it and fires onClick.
    // Nothing happens (false) unless it is interactable.
    bool Press();

    void OnPointerClick() override { Press(); }
    void Visit(Fields& f) override;
};

}  // namespace zd
