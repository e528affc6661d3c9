// Ray casts and shape look-ups on the colliders in the world, exact on the
// primitive shapes (see ShapeQueries.h).

#include "platform/core/Node.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace zd {

bool PhysicsWorldImpl::WorldShape(const ColliderRecord& r, ShapeDesc& out) const {
    if (!r.collider || !r.built) return false;
    out = r.desc;
    if (r.object) {
        const btTransform& t = r.object->getWorldTransform();
        out.position = ToGlm(t.getOrigin());
        out.rotation = ToGlm(t.getRotation());
        return true;
    }
    if (r.body >= 0 && r.childIndex >= 0) {
        const btTransform t = bodies[static_cast<std::size_t>(r.body)].rb->getWorldTransform() * r.childLocal;
        out.position = ToGlm(t.getOrigin());
        out.rotation = ToGlm(t.getRotation());
        return true;
    }
    // Not simulated (2D), or a child waiting for its body's compound: take the node.
    out.position = r.node->TransformPoint(r.centerIn);
    out.rotation = r.node->rotation();
    return true;
}

bool PhysicsWorldImpl::RaycastInternal(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       const RayFilter& f, RaycastHit& hit) const {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    float best = maxDistance;
    const ColliderRecord* bestRecord = nullptr;
    glm::vec3 bestNormal{0.0f};
    ShapeDesc shape;
    for (const ColliderRecord& r : colliders) {
        if (!r.collider || !r.built || r.kind == Collider::Shape::Box2D) continue;
        if (r.collider->destroyed()) continue;
        if (r.trigger && !f.hitTriggers) continue;
        if (f.ignoreBody >= 0 && r.body == f.ignoreBody) continue;
        const int layer = r.node->layer;
        if (layer < 0 || layer >= kLayerCount || !((f.layerMask >> layer) & 1)) continue;
        if (!WorldShape(r, shape)) continue;
        // Cheap rejection by the sphere around the shape.
        const glm::vec3 toCentre = shape.position - origin;
        const float along = glm::dot(toCentre, dir);
        const float reach = ShapeReach(shape);
        if (along + reach < 0.0f || along - reach > best) continue;
        const glm::vec3 off = toCentre - dir * along;
        if (glm::dot(off, off) > reach * reach) continue;
        float t = 0.0f;
        glm::vec3 n{0.0f};
        if (!RayShape(shape, origin, dir, best, t, n)) continue;
        // Equal distances go to the collider registered first, so results do not depend on slot reuse.
        if (bestRecord && t == best && r.sequence > bestRecord->sequence) continue;
        best = t;
        bestRecord = &r;
        bestNormal = n;
    }
    if (!bestRecord) return false;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    hit.collider = bestRecord->collider;
    return true;
}

}  // namespace zd
