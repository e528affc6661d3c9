#pragma once
// Anything attached to a node. Components that can be switched off
// (behaviours, colliders, renderers) use `enabled`; the engine tells each
// component when it comes alive, starts or stops taking part (its node active
// in the hierarchy and itself enabled), and when it is destroyed.

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace zd {

class Engine;
class Node;

class Component : public Object {
  public:
    ~Component() override = default;

    virtual const TypeInfo& GetType() const = 0;
    // Lists the settings in declared order.
    virtual void Visit(Fields&) {}

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on a node active in the hierarchy, and live in a scene.
    bool isActiveAndEnabled() const { return taking_part_; }
    bool destroyed() const { return destroyed_; }

    // Needs the node's full type where it is used: include platform/core/Node.h.
    template <class T, class N = Node>
    T* GetComponent() const {
        return static_cast<const N*>(node_)->template GetComponent<T>();
    }

  protected:
    // Engine notifications; behaviours turn them into their lifecycle calls.
    virtual void EngineCreate() {}
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    virtual void EngineDestroy() {}
    // The node left the active hierarchy (whether or not this was enabled).
    virtual void EngineNodeInactive() {}

  private:
    friend class BehaviourOrder;
    friend class Node;
    friend class Engine;
    void RefreshTakingPart();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // EngineCreate has run
    bool taking_part_ = false;  // between EngineEnable and EngineDisable
    bool destroyed_ = false;
    bool behaviour_ = false;  // a Behaviour: takes part in the engine's behaviour order
};

}  // namespace zd
