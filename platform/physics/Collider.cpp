/*
 * Registers colliders with the physics world as they are enabled and disabled, and answers
 * geometric questions about a single collider. A slot_ of 0 or more means the collider is
 * registered and is the index of its record there. The queries check the slot, sync transforms,
 * and then read the record; the geometric ones go on to build a world-space shape and test against
 * that. The Visit methods hand each collider's settings to a field visitor.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zd {

ZD_DEFINE_COMPONENT(BoxCollider)
ZD_DEFINE_COMPONENT(SphereCollider)
ZD_DEFINE_COMPONENT(CapsuleCollider)
ZD_DEFINE_COMPONENT(BoxCollider2D)

namespace {

// The numbers must match the values of CapsuleDirection.
constexpr EnumName kCapsuleDirections[] = {{"X", 0}, {"Y", 1}, {"Z", 2}};

}  // namespace

// A hit without a collider gives null here and in rigidbody().
Node* RaycastHit::transform() const {
    return collider ? &collider->node() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

PhysicsWorld& Collider::world() const {
    return engine().Get<PhysicsWorld>();
}

void Collider::EngineEnable() {
    world().AddCollider(*this);
}
void Collider::EngineDisable() {
    world().RemoveCollider(*this);
}
void Collider::EngineDestroy() {
    // The slot test leaves alone a collider that is not registered at this point, such as one that
    // was never enabled.
    if (slot_ >= 0) world().RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (slot_ >= 0) {
        PhysicsWorldImpl& w = world().impl();
        // Syncing before the record is read lets a node that was just re-parented report its new
        // body.
        w.owner.SyncTransforms();
        const ColliderRecord& r = w.colliders[static_cast<std::size_t>(slot_)];
        if (r.body >= 0) return w.bodies[static_cast<std::size_t>(r.body)].body;
        return nullptr;
    }
    // An unregistered collider has no record, so the body is looked up through the node hierarchy
    // instead.
    return node().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (slot_ < 0) return Bounds{node().position(), glm::vec3(0.0f)};
    PhysicsWorldImpl& w = world().impl();
    w.owner.SyncTransforms();
    ShapeDesc s;
    // A shape that cannot be built gets the same empty box as an unregistered collider, so callers
    // see a single fallback.
    if (!w.WorldShape(w.colliders[static_cast<std::size_t>(slot_)], s))
        return Bounds{node().position(), glm::vec3(0.0f)};
    return ShapeBounds(s);
}

// Getting position back does not prove it lies inside: an unregistered collider or one without a
// world shape returns it too.
glm::vec3 Collider::ClosestPoint(glm::vec3 position) const {
    if (slot_ < 0) return position;
    PhysicsWorldImpl& w = world().impl();
    w.owner.SyncTransforms();
    ShapeDesc s;
    if (!w.WorldShape(w.colliders[static_cast<std::size_t>(slot_)], s)) return position;
    return ClosestPointOnShape(s, position);
}

// hit is written only on success, so after a false result it still holds what the caller had in
// it. The flat 2D shape always misses, as it takes no part in the simulation.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (slot_ < 0 || shape() == Shape::Box2D) return false;
    PhysicsWorldImpl& w = world().impl();
    w.owner.SyncTransforms();
    ShapeDesc s;
    if (!w.WorldShape(w.colliders[static_cast<std::size_t>(slot_)], s)) return false;
    float t = 0.0f;
    glm::vec3 n{0.0f};
    if (!RayShape(s, ray.origin, ray.direction, maxDistance, t, n)) return false;
    hit.distance = t;
    // Ray's constructor makes the direction unit length, so t is a distance in world units.
    hit.point = ray.GetPoint(t);
    hit.normal = n;
    // The hit stores a mutable pointer while this query is const, hence the cast.
    hit.collider = const_cast<Collider*>(this);
    return true;
}

// The shared isTrigger setting is visited first and the shape's own settings follow in declared
// order; the other Visit methods keep the same order.
void BoxCollider::Visit(Fields& f) {
    VisitCollider(f);
    f.Field("center", center);
    f.Field("size", size);
}

void SphereCollider::Visit(Fields& f) {
    VisitCollider(f);
    f.Field("center", center);
    f.Field("radius", radius);
}

void CapsuleCollider::Visit(Fields& f) {
    VisitCollider(f);
    f.Field("center", center);
    f.Field("radius", radius);
    f.Field("height", height);
    f.Field("direction", direction, kCapsuleDirections);
}

void BoxCollider2D::Visit(Fields& f) {
    VisitCollider(f);
    f.Field("offset", offset);
    f.Field("size", size);
}

}  // namespace zd
