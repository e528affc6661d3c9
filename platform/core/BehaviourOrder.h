#pragma once
// The live behaviours in scene order: the scene's roots, then the persistent
// roots, each node depth first with its components in order. Kept up to date
// as behaviours are added and removed and subtrees move, without walking the
// tree: each node counts the behaviours of its subtree, so a subtree's
// behaviours are found as one run of the list and its place by walking back
// over the nodes before it that hold any.
//
// A pass over the order goes on along the order as it stood when the pass
// began: a change made during the pass (a spawn, a despawn, a move) is seen
// by the next pass.
//
// A pass for one frame call walks only the behaviours whose class overrides
// it: a list per call, drawn from the order at the first such pass after a
// change.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace zd {

class Behaviour;
class Component;
class Node;

class BehaviourOrder {
  public:
    BehaviourOrder(const std::vector<Node*>& sceneRoots, const std::vector<Node*>& persistentRoots)
        : sceneRoots_(sceneRoots), persistentRoots_(persistentRoots) {}

    // The order, rebuilt first if it was marked stale.
    const std::vector<Behaviour*>& list();
    // The next pass rebuilds the whole order (a scene was replaced).
    void MarkStale() { stale_ = true; }

    // A live node's subtree joined or is about to leave the tree where it stands.
    void InsertSubtree(Node& node);
    void RemoveSubtree(Node& node);
    // A behaviour of a live node, just attached or about to be detached.
    void InsertBehaviour(Behaviour& behaviour);
    void RemoveBehaviour(Behaviour& behaviour);

    // Calls `visit` for each behaviour of the order as it stood at the call.
    template <class Visit>
    void ForEach(Visit&& visit) {
        if (stale_) Rebuild();
        const bool outer = passes_++ == 0;
        const std::vector<Behaviour*>* walked = &order_;
        for (std::size_t i = 0; i < walked->size(); ++i) {
            visit(*(*walked)[i]);
            if (outer && kept_) walked = &keptOrder_;
        }
        if (--passes_ == 0) kept_ = false;
    }

    // The same for the behaviours whose class overrides `call` (others may come too).
    template <class Visit>
    void ForEach(FrameCall call, Visit&& visit);

  private:
    void Rebuild();
    // Keeps the order a running pass walks before the first change to it.
    void BeforeChange();
    // The index in the order where the behaviours at the start of `node` go:
    // just after the last behaviour before it.
    std::size_t PlaceOf(const Node& node) const;
    std::size_t IndexOf(const Behaviour& behaviour) const;
    // The subtree's behaviours in order; its first and last (null when none).
    static void Collect(const Node& node, std::vector<Behaviour*>& out);
    static Behaviour* FirstIn(const Node& node);
    static Behaviour* LastIn(const Node& node);
    // The last behaviour among the node's first `end` components.
    static Behaviour* LastOwn(const Node& node, std::size_t end);
    // The behaviours of the order whose class overrides `call`, drawn afresh after a change.
    const std::vector<Behaviour*>& Overriding(FrameCall call);

    struct CallList {
        std::vector<Behaviour*> behaviours;  // in order
        std::uint64_t version = 0;           // the order's version it was drawn from
    };

    const std::vector<Node*>& sceneRoots_;       // the active scene's roots, in order
    const std::vector<Node*>& persistentRoots_;  // the roots kept across scenes, after the scene's
    std::vector<Behaviour*> order_;              // the live behaviours in scene order
    bool stale_ = true;                          // order_ is rebuilt before its next use
    int passes_ = 0;                             // passes under way (a pass may start another)
    bool kept_ = false;                          // keptOrder_ holds the outer pass's order
    std::vector<Behaviour*> keptOrder_;          // the order as the outer pass began, once changed
    std::vector<Behaviour*> scratch_;            // a subtree's behaviours being inserted
    std::uint64_t version_ = 1;                  // counts the changes to the order
    std::array<CallList, 4> byCall_;             // by frame call, in FrameCall bit order
};

template <class Visit>
void BehaviourOrder::ForEach(FrameCall call, Visit&& visit) {
    // A pass inside a pass walks the whole order: the outer pass is walking a call list.
    if (passes_ > 0) {
        ForEach(visit);
        return;
    }
    const std::vector<Behaviour*>& walked = Overriding(call);
    ++passes_;
    for (std::size_t i = 0; i < walked.size(); ++i) visit(*walked[i]);
    if (--passes_ == 0) kept_ = false;
}

}  // namespace zd
