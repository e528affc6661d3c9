/*
 * Keeps the live behaviours in one flat list in tree order: a node's own behaviours, then its
 * children's subtrees, with scene roots before persistent ones. Inserts and removals patch the
 * list in place, while a stale list is left alone and rebuilt when next asked for. Each change
 * goes through BeforeChange first, which moves the version so that the lists per frame call are
 * filtered again, and saves the old order for passes under way. A subtree's behaviours lie side by
 * side in the list, which the subtree edits rely on.
 */
#include "platform/core/BehaviourOrder.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/Node.h"

namespace zd {

namespace {

Behaviour* AsBehaviour(const std::unique_ptr<Component>& c) {
    // The cast is unchecked, so callers test behaviour_ on the component first.
    return static_cast<Behaviour*>(c.get());
}

}  // namespace

const std::vector<Behaviour*>& BehaviourOrder::list() {
    if (stale_) Rebuild();
    return order_;
}

void BehaviourOrder::Rebuild() {
    BeforeChange();
    order_.clear();
    for (const Node* root : sceneRoots_) Collect(*root, order_);
    for (const Node* root : persistentRoots_) Collect(*root, order_);
    stale_ = false;
}

// Must run before order_ is touched, since it copies the list as the running passes know it. The
// first change makes the copy; later ones find kept_ set and leave it alone.
void BehaviourOrder::BeforeChange() {
    ++version_;
    if (passes_ == 0 || kept_) return;
    keptOrder_ = order_;
    kept_ = true;
}

const std::vector<Behaviour*>& BehaviourOrder::Overriding(FrameCall call) {
    if (stale_) Rebuild();
    // The call must be a single bit, as its position picks the slot: a value of 4 gives index 2.
    CallList& l = byCall_[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(call)))];
    if (l.version != version_) {
        l.behaviours.clear();
        for (Behaviour* b : order_)
            if (b->frameCalls() & call) l.behaviours.push_back(b);
        l.version = version_;
    }
    return l.behaviours;
}

void BehaviourOrder::Collect(const Node& node, std::vector<Behaviour*>& out) {
    if (node.subtreeBehaviours_ == 0) return;
    for (const auto& c : node.components_)
        if (c->behaviour_) out.push_back(AsBehaviour(c));
    for (const Node* child : node.children_) Collect(*child, out);
}

Behaviour* BehaviourOrder::FirstIn(const Node& node) {
    if (node.subtreeBehaviours_ == 0) return nullptr;
    for (const auto& c : node.components_)
        if (c->behaviour_) return AsBehaviour(c);
    for (const Node* child : node.children_)
        if (Behaviour* b = FirstIn(*child)) return b;
    return nullptr;
}

// Children are searched before the node's own components because they come later in the order.
Behaviour* BehaviourOrder::LastIn(const Node& node) {
    if (node.subtreeBehaviours_ == 0) return nullptr;
    for (auto child = node.children_.rbegin(); child != node.children_.rend(); ++child)
        if (Behaviour* b = LastIn(**child)) return b;
    return LastOwn(node, node.components_.size());
}

Behaviour* BehaviourOrder::LastOwn(const Node& node, std::size_t end) {
    for (std::size_t i = end; i-- > 0;)
        if (node.components_[i]->behaviour_) return AsBehaviour(node.components_[i]);
    return nullptr;
}

std::size_t BehaviourOrder::IndexOf(const Behaviour& behaviour) const {
    const auto it = std::find(order_.begin(), order_.end(), &behaviour);
    assert(it != order_.end() && "a live behaviour is missing from the behaviour order");
    return static_cast<std::size_t>(it - order_.begin());
}

// Gives the index just after the nearest earlier behaviour, or 0 if there is none. If the parent
// owns one behaviour at index 0 and an earlier sibling holds two at 1 and 2, the place is 3; with
// that sibling empty it is 1.
std::size_t BehaviourOrder::PlaceOf(const Node& node) const {
    // Back through the tree from `node`: its earlier siblings' subtrees
    // (nearest first), then its parent's own components, then the same from
    // the parent; the persistent roots come after all of the scene's.
    const Behaviour* before = nullptr;
    for (const Node* at = &node; !before;) {
        const std::vector<Node*>* siblings = at->Siblings();
        if (!siblings) break;
        auto it = std::find(siblings->begin(), siblings->end(), at);
        while (!before && it != siblings->begin()) before = LastIn(**--it);
        if (before) break;
        if (at->parent_) {
            before = LastOwn(*at->parent_, at->parent_->components_.size());
            at = at->parent_;
            continue;
        }
        if (at->home_ == NodeHome::Persistent)
            for (auto root = sceneRoots_.rbegin(); !before && root != sceneRoots_.rend(); ++root)
                before = LastIn(**root);
        break;
    }
    return before ? IndexOf(*before) + 1 : 0;
}

// The node must already be linked among its siblings, because PlaceOf searches back from its
// position there.
void BehaviourOrder::InsertSubtree(Node& node) {
    if (stale_ || !node.live() || node.subtreeBehaviours_ == 0) return;
    BeforeChange();
    scratch_.clear();
    Collect(node, scratch_);
    const auto at = order_.begin() + static_cast<std::ptrdiff_t>(PlaceOf(node));
    order_.insert(at, scratch_.begin(), scratch_.end());
}

// Needs the subtree and its count still intact, as they give the range to erase: a first index of
// 3 and a count of 2 remove entries 3 and 4.
void BehaviourOrder::RemoveSubtree(Node& node) {
    if (stale_ || !node.live() || node.subtreeBehaviours_ == 0) return;
    BeforeChange();
    const std::size_t first = IndexOf(*FirstIn(node));
    const auto count = static_cast<std::size_t>(node.subtreeBehaviours_);
    assert(first + count <= order_.size() && order_[first + count - 1] == LastIn(node));
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(first),
                 order_.begin() + static_cast<std::ptrdiff_t>(first + count));
}

void BehaviourOrder::InsertBehaviour(Behaviour& behaviour) {
    Node& node = behaviour.node();
    if (stale_ || !node.live()) return;
    BeforeChange();
    const auto own = std::find_if(node.components_.begin(), node.components_.end(),
                                  [&behaviour](const auto& c) { return c.get() == &behaviour; });
    // An earlier behaviour on the same node goes first; without one, the new behaviour takes the
    // node's starting place, ahead of its children's.
    const Behaviour* before = LastOwn(node, static_cast<std::size_t>(own - node.components_.begin()));
    const std::size_t place = before ? IndexOf(*before) + 1 : PlaceOf(node);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(place), &behaviour);
}

void BehaviourOrder::RemoveBehaviour(Behaviour& behaviour) {
    if (stale_ || !behaviour.node().live()) return;
    BeforeChange();
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(IndexOf(behaviour)));
}

}  // namespace zd
