#pragma once
// What the cockpit's 3D text mirrors share: copying a UI label's text into
// the 3D text on the mirror's own node. Both are looked up once and kept
// (again when one is destroyed, or when the label's node changes).

#include "platform/core/CachedComponent.h"

namespace zd {
class Component;
class Node;
class Text;
class TextMesh;
}  // namespace zd

class TextMirror {
  public:
    // The 3D text on `mirror`'s node := the UI text on `source`. Nothing
    // changes when either is missing; an unchanged text is not written again.
    void Copy(const zd::Component& mirror, const zd::Node* source);

  private:
    zd::CachedComponent<zd::Text> label_;
    zd::CachedComponent<zd::TextMesh> shown_;
};
