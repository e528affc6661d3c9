#include "platform/physics/VehicleSimulation.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/PhysicsWorld.h"

namespace zd {

void* VehicleRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const BodyRecord& b = world_.bodies[static_cast<std::size_t>(body_)];
    RayFilter f;
    // The layers that meet the car's: its row of the layer matrix.
    f.layerMask = static_cast<int>(world_.owner.CollisionMask(std::clamp(b.node->layer, 0, kLayerCount - 1)));
    f.hitTriggers = false;
    f.ignoreBody = body_;
    const glm::vec3 o = ToGlm(from);
    const glm::vec3 d = ToGlm(to - from);
    const float len = glm::length(d);
    const int wheel = cast_++;
    const bool remembered = wheel < kMaxWheels;
    if (remembered) groundLayers_[static_cast<std::size_t>(wheel)] = -1;
    if (!(len > 0.0f)) return nullptr;
    RaycastHit hit;
    if (!world_.RaycastInternal(o, d, len, f, hit)) return nullptr;
    // In range: the cast takes only colliders on the mask's layers.
    if (remembered) groundLayers_[static_cast<std::size_t>(wheel)] = hit.collider->node().layer;
    result.m_hitPointInWorld = ToBt(hit.point);
    result.m_hitNormalInWorld = ToBt(hit.normal);
    result.m_distFraction = hit.distance / len;
    // The vehicle only needs a non-null ground; it treats every ground as fixed.
    return this;
}

// Works in two passes: impulses for all wheels are computed from the same chassis velocity, then
// applied, so wheel order does not affect the result.
void GripVehicle::updateFriction(btScalar dt) {
    const int n = getNumWheels();
    if (n == 0) return;
    forward_.resize(n);
    axle_.resize(n);
    forwardImpulse_.resize(n);
    sideImpulse_.resize(n);
    btRigidBody& chassis = *getRigidBody();
    const btVector3 com = chassis.getCenterOfMassPosition();
    const btMatrix3x3& invInertia = chassis.getInvInertiaTensorWorld();
    const btScalar invMass = chassis.getInvMass();
    int onGround = 0;
    for (int i = 0; i < n; ++i)
        if (m_wheelInfo[i].m_raycastInfo.m_groundObject) ++onGround;

    // Effective mass of the chassis at a point along a direction.
    auto massAlong = [&](const btVector3& rel, const btVector3& dir) {
        const btVector3 c = rel.cross(dir);
        const btScalar denom = invMass + c.dot(invInertia * c);
        return denom > btScalar(0) ? btScalar(1) / denom : btScalar(0);
    };

    for (int i = 0; i < n; ++i) {
        btWheelInfo& w = m_wheelInfo[i];
        // Cleared before the ground check, so an airborne wheel gets no impulse and reports no
        // skid.
        forwardImpulse_[i] = 0;
        sideImpulse_[i] = 0;
        w.m_skidInfo = 1;
        if (!w.m_raycastInfo.m_groundObject) continue;
        const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
        btVector3 axle = -getWheelTransformWS(i).getBasis().getColumn(getRightAxis());
        // Flattens the axle into the ground plane so side grip cannot push along the normal.
        // Normal (0, 1, 0) and axle (-1, 0, 0) then give forward (0, 0, 1).
        axle -= normal * axle.dot(normal);
        axle.normalize();
        const btVector3 fwd = normal.cross(axle).normalized();
        axle_[i] = axle;
        forward_[i] = fwd;
        const btVector3 rel = w.m_raycastInfo.m_contactPointWS - com;
        const btVector3 v = chassis.getVelocityInLocalPoint(rel);
        // Sideways: take out part of the slip at the contact.
        sideImpulse_[i] = -sideStiffness * v.dot(axle) * massAlong(rel, axle);
        // Along the wheel: engine drive, or rolling and braking friction up to the brake's impulse.
        if (w.m_engineForce != 0) {
            forwardImpulse_[i] = w.m_engineForce * dt;
        } else if (w.m_brake > 0) {
            // The impulse that would stop the chassis here, split between the grounded wheels so
            // that together they do not overshoot. onGround is at least 1, as this wheel was
            // counted.
            const btScalar stop = -v.dot(fwd) * massAlong(rel, fwd) / btScalar(onGround);
            forwardImpulse_[i] = std::clamp(stop, -w.m_brake, w.m_brake);
        }
        // The friction circle, for every wheel on the ground.
        const btScalar maxImpulse = w.m_wheelsSuspensionForce * dt * w.m_frictionSlip;
        // Forward impulse counts half against the grip. With a limit of 100, 160 forward and 60
        // sideways make 80 and 60, exactly 100, so nothing is scaled.
        const btScalar x = forwardImpulse_[i] * btScalar(0.5);
        const btScalar y = sideImpulse_[i];
        const btScalar sq = x * x + y * y;
        if (sq > maxImpulse * maxImpulse) {
            const btScalar k = maxImpulse / btSqrt(sq);
            w.m_skidInfo = k;
            forwardImpulse_[i] *= k;
            sideImpulse_[i] *= k;
        }
    }

    const btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& w = m_wheelInfo[i];
        if (!w.m_raycastInfo.m_groundObject) continue;
        btVector3 rel = w.m_raycastInfo.m_contactPointWS - com;
        if (forwardImpulse_[i] != 0) chassis.applyImpulse(forward_[i] * forwardImpulse_[i], rel);
        // With a contact 0.5 m below the centre of mass and a roll influence of 0.1, the side
        // impulse acts only 0.05 m below it.
        if (sideImpulse_[i] != 0) {
            // Apply the side force nearer the centre of mass's height, so the car leans less.
            rel -= up * (up.dot(rel) * (btScalar(1) - w.m_rollInfluence));
            chassis.applyImpulse(axle_[i] * sideImpulse_[i], rel);
        }
    }
}

}  // namespace zd
