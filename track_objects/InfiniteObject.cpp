/*
 * Keeps a track piece's start pose and uses it as the offset of its placements: the Orient
 * overloads turn that offset by the heading and add it to the target position. Init and OnCreate
 * record the pose, so placement has to come after them. SetParent also sets where the piece rests,
 * SetInfiniteObjectParent hangs it elsewhere without forgetting that place, and Deactivate brings
 * it back. Activate, Deactivate and IsActive all branch on optimizeDeactivation, so the three must
 * change together.
 */
#include "track_objects/InfiniteObject.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/presentation/render/ParticleSystem.h"
#include "platform/presentation/render/Renderer.h"
#include "track_objects/CorvaneKitUtility.h"
#include "track_objects/PlatformObject.h"

namespace Corvane::InfiniteObjects {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

zd::Ref<zd::ParticleSystem> InfiniteObject::playerCollisionParticleSystem;

void InfiniteObject::Init() {
    sectionList = SectionList(sections);
    startPosition = node().position();
    startRotation = node().rotation();
}

void InfiniteObject::OnCreate() {
    thisNode = &node();
    thisTransform = &node();
    childRenderers.clear();
    childColliders.clear();
    // The lists are filled as the piece comes alive, so switching optimizeDeactivation on later
    // would leave Activate and Deactivate with just this behaviour to toggle.
    if (optimizeDeactivation) {
        std::vector<zd::Renderer*> renderers;
        node().GetComponentsInChildren(renderers);
        for (zd::Renderer* r : renderers) childRenderers.emplace_back(r);
        std::vector<zd::Collider*> colliders;
        node().GetComponentsInChildren(colliders);
        for (zd::Collider* c : colliders) childColliders.emplace_back(c);
    }
    // Takes the pose as it stands now; a copy moved before this point would carry that move into
    // its later placements as extra offset.
    startPosition = node().position();
    startRotation = node().rotation();
    destroyOnDeactivation = false;
}

void InfiniteObject::SetParent(zd::Node* parent) {
    node().SetParent(parent);
    startParent = parent;
}

glm::vec3 InfiniteObject::OrientedPosition(const glm::vec3& position, const glm::quat& rotation) const {
    // Turns the start offset about the vertical axis by the heading alone. With a start position
    // of (2, 1, 0), a heading of 90 degrees and a target of (10, 0, 5), the offset becomes (0, 1,
    // -2) and the result (10, 1, 3).
    const float a = zd::EulerAngles(rotation).y * kDegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const glm::vec3 offset(startPosition.x * c + startPosition.z * s, startPosition.y,
                           startPosition.z * c - startPosition.x * s);
    return position + offset;
}

glm::quat InfiniteObject::OrientedRotation(const glm::quat& rotation) const {
    return startRotation * zd::AngleAxis(zd::EulerAngles(rotation).y, glm::vec3(0.0f, 1.0f, 0.0f));
}

void InfiniteObject::Orient(const glm::vec3& position, const glm::quat& rotation) {
    node().SetPositionAndRotation(OrientedPosition(position, rotation), OrientedRotation(rotation));
}

void InfiniteObject::Orient(PlatformObject& platform, const glm::vec3& position, const glm::quat& rotation) {
    zd::Node& platformNode = platform.node();
    node().SetParent(&platformNode);
    // The oriented position is in world space, so it has to be converted before it is set as a
    // position local to the platform.
    node().SetLocalPosition(platformNode.InverseTransformPoint(OrientedPosition(position, rotation)));
    node().SetRotation(OrientedRotation(rotation));
}

void InfiniteObject::SetInfiniteObjectParent(InfiniteObject& parentObject) {
    infiniteObjectParent = &parentObject;
    // Goes to the node directly instead of through SetParent, which would overwrite startParent
    // and lose the place Deactivate returns to.
    node().SetParent(&parentObject.node());
}

void InfiniteObject::Activate() {
    if (!optimizeDeactivation) {
        CorvaneKitUtility::ActiveRecursively(node(), true);
        return;
    }
    for (const auto& r : childRenderers)
        if (r) r->SetEnabled(true);
    for (const auto& c : childColliders)
        if (c) c->SetEnabled(true);
    SetEnabled(true);
}

void InfiniteObject::Deactivate() {
    if (destroyOnDeactivation) {
        if (zd::ParticleSystem* particles = playerCollisionParticleSystem.get();
            particles && particles->node().IsChildOf(&node())) {
            // Destroying a node takes its children along, so the shared particle system is moved
            // out before Destroy is called.
            particles->node().SetParent(nullptr);
        }
        engine().Destroy(&node());
        return;
    }
    node().SetParent(startParent.get());
    infiniteObjectParent.Reset();
    if (!optimizeDeactivation) {
        CorvaneKitUtility::ActiveRecursively(node(), false);
        return;
    }
    for (const auto& r : childRenderers)
        if (r) r->SetEnabled(false);
    for (const auto& c : childColliders)
        if (c) c->SetEnabled(false);
    SetEnabled(false);
}

bool InfiniteObject::IsActive() const {
    if (!optimizeDeactivation) return node().activeSelf();
    // A piece without renderers toggles only itself; its own flag then tells.
    if (!childRenderers.empty())
        if (const zd::Renderer* first = childRenderers.front().get()) return first->enabled();
    return enabled();
}

bool InfiniteObject::CanSpawnInSection(int section) const {
    return sectionList.Count() == 0 || sectionList.ContainsSection(section);
}

void InfiniteObject::Visit(zd::Fields& f) {
    f.Field("sections", sections);
    f.Field("optimizeDeactivation", optimizeDeactivation);
}

}  // namespace Corvane::InfiniteObjects
