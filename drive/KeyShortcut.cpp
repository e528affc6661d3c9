/*
 * Turns a key going down into at most one button press. Update compares the key with its state a
 * frame earlier, which Start seeds, and on a fresh press asks Reachable for the target. The list
 * is searched anew each time, so whatever the screen shows then decides which button answers.
 */
#include "drive/KeyShortcut.h"

#include "platform/core/Engine.h"
#include "platform/presentation/ui/Button.h"
#include "platform/presentation/ui/EventSystem.h"
#include "platform/presentation/ui/RectTransform.h"

ZD_DEFINE_COMPONENT(KeyShortcut)

namespace {
constexpr zd::EnumName kKeyNames[] = {
    {"UpArrow", 0}, {"DownArrow", 1}, {"LeftArrow", 2}, {"RightArrow", 3}, {"Space", 4}, {"W", 5},
    {"A", 6},       {"S", 7},         {"D", 8},         {"Escape", 9},     {"Q", 10},    {"E", 11},
};
// Checks the number of rows only; each value must be matched to its key code by hand.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(zd::KeyCode::Count));
}  // namespace

void KeyShortcut::Visit(zd::Fields& f) {
    f.Field("key", key, kKeyNames);
    f.Field("buttons", buttons);
}

void KeyShortcut::Start() {
    // A key already down when the scene starts (it loaded the scene) presses nothing.
    held_ = engine().input().GetKey(key);
}

void KeyShortcut::Update() {
    const bool down = engine().input().GetKey(key);
    const bool pressed = down && !held_;
    // Stored before the early return, so a press that finds no button is spent, even if one
    // appears while the key stays down.
    held_ = down;
    if (!pressed) return;
    if (zd::Button* button = Reachable()) button->Press();
}

zd::Button* KeyShortcut::Reachable() const {
    const zd::EventSystem& events = zd::EventSystem::current(engine());
    for (const zd::Ref<zd::Button>& ref : buttons) {
        zd::Button* button = ref.get();
        if (!button || !button->IsInteractable()) continue;
        const auto* rect = button->GetComponent<zd::RectTransform>();
        if (!rect) continue;
        const zd::Rect r = rect->screenRect();
        const zd::Node* hit = events.RaycastUI({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        // The hit may be a node inside the button, so descendants count too.
        if (hit && (hit == &button->node() || hit->IsChildOf(&button->node()))) return button;
    }
    return nullptr;
}
