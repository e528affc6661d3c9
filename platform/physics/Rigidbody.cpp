/*
 * Answers for a body's motion from one of two sources: the Bullet body once its record in the
 * world has joined, or the component's own fields before that. Enabling and disabling the
 * component add the body to PhysicsWorld and remove it. Forces and pose requests do not reach
 * Bullet here; they gather in the component's fields for the next step. The velocity setters are
 * different: they write straight to a joined dynamic body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace zd {

ZD_DEFINE_COMPONENT(Rigidbody)

namespace {

constexpr EnumName kInterpolationNames[] = {{"None", 0}, {"Interpolate", 1}};

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Visit(Fields& f) {
    f.Field("mass", mass);
    f.Field("drag", drag);
    f.Field("angularDrag", angularDrag);
    f.Field("useGravity", useGravity);
    f.Field("isKinematic", isKinematic);
    f.Field("interpolation", interpolation, kInterpolationNames);
    // Stored as the flag number (a combination of flags has no single name).
    int flags = static_cast<int>(constraints);
    f.Field("constraints", flags);
    // Masking drops bits outside the six axis flags, so a stored 113 becomes 112, which is
    // FreezeRotation.
    constraints = static_cast<FreezeFlags>(flags & static_cast<int>(FreezeFlags::FreezeAll));
    f.Field("centerOfMass", centerOfMass);
}

PhysicsWorld& Rigidbody::world() const {
    return engine().Get<PhysicsWorld>();
}

void Rigidbody::EngineEnable() {
    world().AddBody(*this);
}
void Rigidbody::EngineDisable() {
    world().RemoveBody(*this);
}
void Rigidbody::EngineDestroy() {
    // Without a slot the body is not registered, and there is nothing to remove.
    if (slot_ >= 0) world().RemoveBody(*this);
}

namespace {

// Null sends callers to the component's own fields. Holding a slot is not enough: the Bullet body
// is read only after the record has joined.
const BodyRecord* Record(const Rigidbody& b, int slot) {
    if (slot < 0) return nullptr;
    const BodyRecord& r = b.world().impl().bodies[static_cast<std::size_t>(slot)];
    return r.joined ? &r : nullptr;
}

}  // namespace

glm::vec3 Rigidbody::velocity() const {
    if (const BodyRecord* r = Record(*this, slot_)) return ToGlm(r->rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (slot_ >= 0) {
        BodyRecord& r = world().impl().bodies[static_cast<std::size_t>(slot_)];
        if (r.joined) {
            // A joined kinematic body ignores the value. The factor scales each world axis, so an
            // axis whose factor is 0 stays still.
            if (!r.kinematic) r.rb->setLinearVelocity(ToBt(v) * r.linearFactor);
            // Velocity changes gathered earlier must not add to the value just set: an impulse
            // before this call is lost, one after it still counts. force_ is kept.
            deltaV_ = glm::vec3(0.0f);
            return;
        }
    }
    velocity_ = v;
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (const BodyRecord* r = Record(*this, slot_)) return ToGlm(r->rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (slot_ >= 0) {
        BodyRecord& r = world().impl().bodies[static_cast<std::size_t>(slot_)];
        if (r.joined) {
            if (!r.kinematic) r.rb->setAngularVelocity(ToBt(w) * r.angularFactor);
            deltaW_ = glm::vec3(0.0f);
            return;
        }
    }
    angularVelocity_ = w;
}

glm::vec3 Rigidbody::localVelocity() const {
    // The conjugate undoes the rotation because the quaternion has unit length. A pending
    // MoveRotation target already counts as the rotation here.
    return glm::conjugate(rotation()) * velocity();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (const BodyRecord* r = Record(*this, slot_)) {
        // Bullet wants the offset from the centre of mass, in world axes, and adds spin cross
        // offset to the linear velocity. Spin (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6).
        const btVector3 rel = ToBt(worldPoint) - r->rb->getCenterOfMassPosition();
        return ToGlm(r->rb->getVelocityInLocalPoint(rel));
    }
    return velocity_ + glm::cross(angularVelocity_, worldPoint - node().position());
}

glm::vec3 Rigidbody::position() const {
    // A requested move is reported at once, before the step carries it out.
    if (hasMovePosition_) return movePosition_;
    const BodyRecord* r = Record(*this, slot_);
    if (r && r->node->poseVersion() == r->writtenVersion) {
        const btTransform& t = r->rb->getWorldTransform();
        // Bullet's origin is the centre of mass, so the rotated offset is taken off to get back to
        // the node. With no rotation, origin (0, 5, 0) and com (0, 1, 0) give (0, 4, 0).
        return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * r->com;
    }
    return node().position();
}

glm::quat Rigidbody::rotation() const {
    if (hasMoveRotation_) return moveRotation_;
    const BodyRecord* r = Record(*this, slot_);
    // A node moved by the game since the last step is where the body will be.
    if (r && r->node->poseVersion() == r->writtenVersion)
        return ToGlm(r->rb->getWorldTransform().getRotation());
    return node().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The floor keeps the division below finite when mass is zero or negative.
    const float m = mass > 0.0f ? mass : 1e-3f;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * m;
            // Multiplying by mass cancels the later division by it: at mass 2, an acceleration of
            // 3 is stored as a force of 6.
            break;
        case ForceMode::Impulse:
            deltaV_ += force / m;
            break;
        case ForceMode::VelocityChange:
            deltaV_ += force;
            break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:  // an angular acceleration, whatever the inertia
            // Stored as the speed gained in one fixed step: 10 over a step of 0.02 adds 0.2
            // radians per second.
            deltaW_ += torque * engine().time().fixedDeltaTime;
            break;
        case ForceMode::Impulse:
            // The inverse inertia comes from the Bullet body, so before the body has joined this
            // mode adds nothing.
            if (const BodyRecord* r = Record(*this, slot_)) {
                deltaW_ += ToGlm(r->rb->getInvInertiaTensorWorld() * ToBt(torque));
            }
            break;
        case ForceMode::VelocityChange:
            deltaW_ += torque;
            break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    glm::vec3 centre = node().position();
    if (const BodyRecord* r = Record(*this, slot_)) centre = ToGlm(r->rb->getCenterOfMassPosition());
    AddForce(force, mode);
    // The lever arm runs from the centre to the point: force (0, 10, 0) at offset (2, 0, 0) gives
    // torque (0, 0, 20).
    AddTorque(glm::cross(worldPoint - centre, force), mode);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& r) {
    // Unit length is needed because rotation() hands this value out directly and localVelocity()
    // inverts it by conjugation.
    moveRotation_ = glm::normalize(r);
    hasMoveRotation_ = true;
}

}  // namespace zd
