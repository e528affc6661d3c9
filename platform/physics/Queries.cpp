// Ray casts and shape look-ups on the colliders in the world, exact on the
// primitive shapes (see ShapeQueries.h).
//
// A ray first meets each collider's box in Bullet's broadphase, which the
// sync keeps current for standalone colliders and kinematic bodies before
// any query: a ray whose own box misses it goes no further. A dynamic body's
// box lags its motion by up to a step, so its colliders go straight to the
// sphere around the shape and the exact test.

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

ShapePose PhysicsWorldImpl::WorldPose(const ColliderRecord& r) const {
    if (r.object) return PoseOf(r.object->getWorldTransform());
    if (r.body >= 0 && r.childIndex >= 0)
        return PoseOf(bodies[static_cast<std::size_t>(r.body)].rb->getWorldTransform() * r.childLocal);
    return {r.node->TransformPoint(r.centerIn), glm::mat3_cast(r.node->rotation())};
}

// The broadphase box a ray may be rejected by, or null.
const btBroadphaseProxy* PhysicsWorldImpl::RayBox(const ColliderRecord& r) const {
    if (r.object) return r.object->getBroadphaseHandle();
    if (r.body < 0 || r.childIndex < 0) return nullptr;
    const BodyRecord& b = bodies[static_cast<std::size_t>(r.body)];
    return b.kinematic && b.inWorld ? b.rb->getBroadphaseHandle() : nullptr;
}

bool PhysicsWorldImpl::RaycastInternal(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       const RayFilter& f, RaycastHit& hit) const {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    float best = maxDistance;
    // The ray's own box (an axis it does not move along stays at the origin, also for an endless ray).
    btVector3 low, high;
    for (int i = 0; i < 3; ++i) {
        const float end = dir[i] == 0.0f ? origin[i] : origin[i] + dir[i] * maxDistance;
        low[i] = std::min(origin[i], end);
        high[i] = std::max(origin[i], end);
    }
    const ColliderRecord* bestRecord = nullptr;
    glm::vec3 bestNormal{0.0f};
    for (int kind = 0; kind < (f.hitTriggers ? 2 : 1); ++kind)
        for (const RayEntry& e : rayEntries[kind]) {
            if (f.ignoreBody >= 0 && e.body == f.ignoreBody) continue;
            const btBroadphaseProxy* box = e.standalone ? e.object->getBroadphaseHandle()
                                                        : RayBox(colliders[static_cast<std::size_t>(e.slot)]);
            if (box && !TestAabbAgainstAabb2(low, high, box->m_aabbMin, box->m_aabbMax)) continue;
            const ColliderRecord& r = colliders[static_cast<std::size_t>(e.slot)];
            if (r.collider->destroyed()) continue;
            const int layer = r.node->layer;
            if (layer < 0 || layer >= kLayerCount || !((f.layerMask >> layer) & 1)) continue;
            const ShapePose pose = WorldPose(r);
            // Cheap rejection by the sphere around the shape.
            const glm::vec3 toCentre = pose.centre - origin;
            const float along = glm::dot(toCentre, dir);
            const float reach = ShapeReach(r.desc);
            if (along + reach < 0.0f || along - reach > best) continue;
            const glm::vec3 off = toCentre - dir * along;
            if (glm::dot(off, off) > reach * reach) continue;
            float t = 0.0f;
            glm::vec3 n{0.0f};
            if (!RayShape(r.desc, pose, origin, dir, best, t, n)) continue;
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
