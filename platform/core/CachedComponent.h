#pragma once
// A component look-up kept between frames. Get(node) answers what
// node.GetComponent<T>() would: the first live T on the node. It holds the
// answer as a reference, so the node's components are searched again only
// when that component has been destroyed, or when it is asked about another
// node; a node without a T is searched each time.
//
// Run state: a behaviour holding one starts from an empty cache in every copy.

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace zd {

template <class T>
class CachedComponent {
  public:
    T* Get(const Node& node) {
        if (T* held = held_.get(); held && &held->node() == &node) return held;
        T* found = node.GetComponent<T>();
        held_ = found;
        return found;
    }

  private:
    Ref<T> held_;
};

}  // namespace zd
