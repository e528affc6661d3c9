/*
 * Keeps a tree of nodes in step with what is derived from it: the active flags, the world poses,
 * the behaviour count of each subtree and the engine's behaviour order. A change of activity is
 * pushed down the tree at once, while a pose change only marks the subtree dirty and the world
 * values are worked out at the next read. Moving a node takes its subtree out of the order,
 * relinks it and then puts it back. Attaching a component updates the counts and the order before
 * the component is refreshed.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Log.h"

namespace zd {

Node::Node(Engine& engine, NodeHome home, std::string nodeName)
    : Object(engine.objects()), name(std::move(nodeName)), engine_(&engine), home_(home) {}

// Children go before this node's own components. The parent's list is not touched, so a node
// deleted on its own must already have been detached.
Node::~Node() {
    for (Node* child : children_) delete child;
    children_.clear();
    components_.clear();
}

// --- activity ---------------------------------------------------------------

void Node::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = live() && !destroyed_ && activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;  // nothing below can change either
    activeInHierarchy_ = now;
    // Indexing with the size read each turn stays valid if a component's reaction appends to the
    // list; an iterator would dangle once the vector grew.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshTakingPart();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

void Node::SetActiveFlagsRecursive() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    activeInHierarchy_ = live() && !destroyed_ && activeSelf_ && parentActive;
    for (Node* child : children_) child->SetActiveFlagsRecursive();
}

void Node::NotifyComponentsRecursive() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshTakingPart();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyComponentsRecursive();
}

void Node::SetHomeRecursive(NodeHome home) {
    home_ = home;
    for (Node* child : children_) child->SetHomeRecursive(home);
}

// --- hierarchy --------------------------------------------------------------

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Follows the first child of each name that is not destroyed and does not go back to try a
// namesake. For "a/b" the first turn takes "a" and leaves "b"; with no slash left the path becomes
// empty and the loop ends.
Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (Node* child : at->children_)
            if (!child->destroyed_ && child->name == part) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this node and gives null, not the node itself.
    return const_cast<Node*>(at == this ? nullptr : at);
}

Node* Node::FindInSubtree(std::string_view childName) {
    if (name == childName && !destroyed_) return this;
    for (Node* child : children_)
        if (Node* n = child->FindInSubtree(childName)) return n;
    return nullptr;
}

// The walk starts at this node, so a node counts as its own child here; SetParent relies on that
// to refuse a node as its own parent.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

std::vector<Node*>* Node::Siblings() const {
    return parent_ ? &parent_->children_ : engine_->RootsOf(home_);
}

int Node::GetSiblingIndex() const {
    const std::vector<Node*>* list = Siblings();
    if (!list) return -1;  // a template's root stands alone
    const auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

void Node::SetAsLastSibling() {
    std::vector<Node*>* list = Siblings();
    if (!list) return;
    const auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end() || it + 1 == list->end()) return;
    // Out of the order while the list still shows the old place, back in once it shows the new.
    // The rotate moves the later siblings up by one: moving B in A, B, C gives A, C, B.
    engine_->order_.RemoveSubtree(*this);
    std::rotate(it, it + 1, list->end());
    engine_->order_.InsertSubtree(*this);
}

void Node::DetachFromParent() {
    if (std::vector<Node*>* list = Siblings()) {
        const auto it = std::find(list->begin(), list->end(), this);
        if (it != list->end()) list->erase(it);
    }
    // Must run before parent_ is cleared, since the count walks up from it.
    CountInAncestors(-subtreeBehaviours_);
    parent_ = nullptr;
}

void Node::AttachUnder(Node* parent) {
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        engine_->RootsOf(home_)->push_back(this);
    }
    CountInAncestors(subtreeBehaviours_);
}

// Starts at the parent, so this node's own count is untouched: moving a subtree of 3 behaviours
// takes 3 from each old ancestor and adds 3 to each new one.
void Node::CountInAncestors(int delta) {
    if (delta == 0) return;
    for (Node* n = parent_; n; n = n->parent_) n->subtreeBehaviours_ += delta;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        engine_->log().Error("SetParent: a node cannot become a child of its own descendant (" + name + ")");
        return;
    }
    if (home_ == NodeHome::Template && !newParent) {
        engine_->log().Error("SetParent: '" + name +
                             "' belongs to a template and cannot become a root; move it under another node "
                             "of the template, or instantiate the template and move the copy");
        return;
    }
    if (home_ == NodeHome::Template && !parent_) {
        engine_->log().Error(
            "SetParent: '" + name +
            "' is a template's root and stays one; instantiate the template and move the copy");
        return;
    }
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    engine_->order_.RemoveSubtree(*this);
    DetachFromParent();
    // Comes after detaching, because Siblings uses the old home to find the list a root is in.
    if (newParent && newParent->home_ != home_) SetHomeRecursive(newParent->home_);
    AttachUnder(newParent);
    if (worldPositionStays) {
        if (newParent) {
            const glm::quat inv = glm::inverse(newParent->rotation());
            const glm::vec3 ps = newParent->lossyScale();
            localPosition_ = newParent->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(inv * worldRot);
            // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes
            // 3. An axis the parent flattens to 0 gets 0 instead of a division by zero.
            localScale_ =
                glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                          ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values were kept, because the same values mean another world pose
    // under another parent.
    MarkPoseDirty();
    engine_->order_.InsertSubtree(*this);
    RefreshActiveInHierarchy();
}

// --- transform --------------------------------------------------------------

void Node::MarkPoseDirty() {
    // Does not stop at nodes already dirty: poseVersion_ has to move on with every change, whether
    // or not the pose was read in between.
    poseDirty_ = true;
    ++poseVersion_;
    for (Node* child : children_) child->MarkPoseDirty();
}

void Node::UpdateWorldPose() const {
    // One test is enough: marking covers the whole subtree, so a clean node has clean ancestors.
    if (!poseDirty_) return;
    if (parent_) {
        parent_->UpdateWorldPose();
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
        // Scale, then turn, then shift: under a parent at x 10 with scale 2 and no rotation, local
        // x 3 lands at 16.
        worldPosition_ =
            parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    poseDirty_ = false;
}

void Node::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkPoseDirty();
}
void Node::SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    MarkPoseDirty();
}
void Node::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    localPosition_ = p;
    localRotation_ = glm::normalize(r);
    MarkPoseDirty();
}
void Node::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkPoseDirty();
}
glm::vec3 Node::localEulerAngles() const {
    return EulerAngles(localRotation_);
}
void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

glm::vec3 Node::position() const {
    UpdateWorldPose();
    return worldPosition_;
}
glm::quat Node::rotation() const {
    UpdateWorldPose();
    return worldRotation_;
}
glm::vec3 Node::lossyScale() const {
    UpdateWorldPose();
    return worldScale_;
}

void Node::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Node::SetRotation(const glm::quat& r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}
void Node::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    // Both read only the parent's pose: set both, then mark the subtree once.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    MarkPoseDirty();
}
glm::vec3 Node::eulerAngles() const {
    return EulerAngles(rotation());
}
void Node::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Node::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Node::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Node::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Node::TransformPoint(const glm::vec3& p) const {
    UpdateWorldPose();
    return worldPosition_ + worldRotation_ * (worldScale_ * p);
}
glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
    UpdateWorldPose();
    // Undoes TransformPoint in reverse: for a node at x 10 with scale 2 and no rotation, 16 less
    // 10 is 6, and 6 divided by 2 gives 3.
    const glm::vec3 local = glm::inverse(worldRotation_) * (p - worldPosition_);
    return glm::vec3(worldScale_.x != 0 ? local.x / worldScale_.x : 0.0f,
                     worldScale_.y != 0 ? local.y / worldScale_.y : 0.0f,
                     worldScale_.z != 0 ? local.z / worldScale_.z : 0.0f);
}
glm::vec3 Node::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Node::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

// A local delta is turned by this node's rotation but not scaled, so its length holds in world
// units.
void Node::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Node::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world's axes; on the right, as below, about the
        // node's own.
        SetRotation(q * rotation());
    } else {
        SetLocalRotation(localRotation_ * q);
    }
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // Compares the squared length: a target within a millionth of a unit gives no usable
    // direction, and the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

// --- components -------------------------------------------------------------

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->JoinTable(engine_->objects());
    raw->node_ = this;
    raw->behaviour_ = dynamic_cast<Behaviour*>(raw) != nullptr;
    components_.push_back(std::move(component));
    if (raw->behaviour_) {
        // The node counts itself here because CountInAncestors begins at the parent.
        ++subtreeBehaviours_;
        CountInAncestors(1);
        engine_->order_.InsertBehaviour(static_cast<Behaviour&>(*raw));
    }
    // Comes last, so that the component already has its id, its node and, if a behaviour, its
    // place in the order.
    raw->RefreshTakingPart();
    return raw;
}

}  // namespace zd
