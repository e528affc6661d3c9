#pragma once
// Hides the parts of its node's descendants that lie outside its node's
// rectangle (as a scroll view's window onto its list): they are not drawn
// there and do not take the pointer there. Masks inside masks clip to the
// overlap of both.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace zd {

class Node;

class RectMask final : public Component {
    ZD_COMPONENT(RectMask)
  public:
    // False when a point (screen pixels, origin bottom-left) is clipped away
    // from `node` by an enabled mask on one of its ancestors.
    static bool Reaches(const Node& node, glm::vec2 screen);
};

}  // namespace zd
