#pragma once
// The world-space axis-aligned box around a box given in a node's own space.

#include <glm/vec3.hpp>

#include "platform/math/Bounds.h"

namespace zd {

class Node;

// `localCenter` and `localExtents` are in the node's space (before its scale).
Bounds WorldBoxOf(const Node& node, glm::vec3 localCenter, glm::vec3 localExtents);

}  // namespace zd
