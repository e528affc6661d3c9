#pragma once
// What the cockpit's 3D text mirrors share: copying a UI label's text into
// the 3D text on the mirror's own node.

namespace zd {
class Component;
class Node;
}  // namespace zd

// The 3D text on `mirror`'s node := the UI text on `source`. Nothing changes
// when either is missing; an unchanged text is not written again.
void MirrorText(const zd::Component& mirror, const zd::Node* source);
