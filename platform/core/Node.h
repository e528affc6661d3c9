#pragma once
// A scene node: name, tag, layer, active flags, a transform with a parent and
// ordered children, and components in order. Nodes live in a scene, in the
// persistent root that survives scene loads, or inside a template, where they
// are never live.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {

class Engine;
struct Scene;

// Where a node belongs; decides whether it is live.
enum class NodeHome {
    Scene,       // the active scene
    Persistent,  // survives scene loads
    Staged,      // part of a scene being built, live once the build completes
    Template,    // a prototype, never live
};

class Node final : public Object {
  public:
    ~Node() override;

    // --- identity
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31; names in the project settings

    Engine& engine() const { return *engine_; }
    NodeHome home() const { return home_; }
    // Live nodes get lifecycle calls; template nodes never do.
    bool live() const { return home_ == NodeHome::Scene || home_ == NodeHome::Persistent; }
    bool destroyed() const { return destroyed_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // --- hierarchy
    Node* parent() const { return parent_; }
    Node* root();
    std::span<Node* const> children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    // Direct child by name, or a path of names separated by '/'.
    Node* Find(std::string_view path) const;
    // Depth-first search of the subtree (this node included) by name.
    Node* FindInSubtree(std::string_view childName);
    // Moves the node under `newParent` (null: to its home's roots), keeping
    // its world pose unless told otherwise.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Node* ancestor) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    // --- transform (local)
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- transform (world)
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    // Changes whenever this node's world pose may have changed.
    std::uint32_t poseVersion() const { return poseVersion_; }

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && live()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Node* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && live()) return;
        GetComponents(out);
        for (Node* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }

  private:
    friend class BehaviourOrder;
    friend class Engine;
    friend struct Scene;
    friend class Template;
    Node(Engine& engine, NodeHome home, std::string nodeName);

    void MarkPoseDirty();
    void UpdateWorldPose() const;
    void RefreshActiveInHierarchy();
    // Going live: flags for the whole subtree first, then the components'
    // calls, so that OnCreate can find every node of the subtree.
    void SetActiveFlagsRecursive();
    void NotifyComponentsRecursive();
    void SetHomeRecursive(NodeHome home);
    // Takes the node out of its parent's children (or its home's roots).
    void DetachFromParent();
    // Puts the node last under `parent` (null: last of its home's roots).
    void AttachUnder(Node* parent);
    // Adds `delta` to the behaviour count of every ancestor's subtree.
    void CountInAncestors(int delta);
    std::vector<Node*>* Siblings() const;  // null for a template's root

    Engine* engine_;
    NodeHome home_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // owned
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    int subtreeBehaviours_ = 0;  // behaviours among the components of this node and its descendants

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool poseDirty_ = true;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    std::uint32_t poseVersion_ = 0;
};

}  // namespace zd
