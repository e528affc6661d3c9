#pragma once
// The one pointer that the UI and the immediate-mode GUI answer to: the first
// touch when there is one, the mouse otherwise. Positions are pixels with the
// origin at the bottom left, as Input gives them.

#include <glm/vec2.hpp>

namespace zd {

class Input;

struct PointerSample {
    bool present = false;  // a touch or a held or just-released mouse button
    bool down = false;     // went down this frame
    bool held = false;     // down now
    bool up = false;       // released this frame
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the previous frame

    // `lastMouse` keeps the previous mouse position for the mouse's delta.
    static PointerSample From(const Input& input, glm::vec2& lastMouse);
};

}  // namespace zd
