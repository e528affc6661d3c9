// Keeping Bullet in step with the scene: attachments, shapes, poses and body
// settings before a step or a query; poses back to the nodes after a step.

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace zd {

namespace {

// Bullet's margin sits inside a box; keep it small against thin boxes.
constexpr float kBoxMargin = 0.04f;
// Floor for radii and for the half extents of simulated boxes, so that a collider with zero size
// or scale still has some volume.
constexpr float kMinExtent = 1e-3f;

float MaxAbs(const glm::vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Bullet multiplies velocities by (1 - d)^dt each step; the game's drag divides them by (1 + drag dt).
float BulletDamping(float drag, float dt) {
    // Without drag nothing is damped, and a zero step would divide by zero in the exponent below.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + drag dt) for 1 - d. With drag 1 and dt 0.02, keep is 1.02^-50,
    // about 0.37, so d is about 0.63; over one step Bullet then scales by 0.37^0.02, about 1 /
    // 1.02.
    const double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / static_cast<double>(dt));
    return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// One factor per axis, 0 where the flag freezes it and 1 where it is free, to be multiplied into
// velocities: freezing only Y gives (1, 0, 1).
btVector3 FreeAxes(FreezeFlags c, FreezeFlags x, FreezeFlags y, FreezeFlags z) {
    return btVector3(HasFlag(c, x) ? 0 : 1, HasFlag(c, y) ? 0 : 1, HasFlag(c, z) ? 0 : 1);
}

// The collider's shape settings differ from those its Bullet side was made from
// (its scale is checked by the caller, when the node has moved). Called for
// every collider at every sync: kept where the sync's loop can take it in.
bool ShapeSettingsChanged(const ColliderRecord& r) {
    const Collider& c = *r.collider;
    // A trigger has its own Bullet object while a solid may be a child of a body's compound, so a
    // change here means a rebuild, not a flag update.
    if (c.isTrigger != r.trigger) return true;
    switch (r.kind) {
        case Collider::Shape::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            if (b.center != r.centerIn || b.size != r.sizeIn) return true;
            break;
        }
        case Collider::Shape::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(c);
            if (s.center != r.centerIn || s.radius != r.radiusIn) return true;
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            if (k.center != r.centerIn || k.radius != r.radiusIn || k.height != r.heightIn ||
                static_cast<int>(k.direction) != r.axisIn)
                return true;
            break;
        }
        case Collider::Shape::Box2D: {
            const auto& q = static_cast<const BoxCollider2D&>(c);
            // Widened with z = 0 just as Build stores them, so that unchanged settings compare
            // equal and do not cause a rebuild at each sync.
            if (glm::vec3(q.offset, 0.0f) != r.centerIn || glm::vec3(q.size, 0.0f) != r.sizeIn) return true;
            break;
        }
    }
    return false;
}

}  // namespace

// The nearest node at or above `node` that carries a body in the world. The
// runner moves its whole track every frame, so this runs for every collider
// of it; comparing ancestors with the few body nodes keeps it cheap.
int PhysicsWorldImpl::FindBody(const Node& node) const {
    // With no bodies in the world, each collider is static and the walk up the tree is skipped.
    if (liveBodies == 0) return -1;
    for (const Node* n = &node; n; n = n->parent()) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const BodyRecord& b = bodies[i];
            // Freed slots stay in the list with a null body, and a destroyed component may still
            // hold its record, so both are passed over. The walk starts at the node itself, so a
            // body on the collider's own node wins over one on an ancestor.
            if (b.node == n && b.body && !b.body->destroyed()) return static_cast<int>(i);
        }
    }
    return -1;
}

// Makes the Bullet side of one collider from its current settings. The record must not be built
// already, and r.body must be up to date, since it decides whether the shape joins a body's
// compound or gets an object of its own. The raw settings are stored in the ...In fields for
// ShapeSettingsChanged to compare; the scaled and clamped ones go to the desc.
void PhysicsWorldImpl::Build(int slot) {
    ColliderRecord& r = colliders[static_cast<std::size_t>(slot)];
    const Collider& c = *r.collider;
    r.trigger = c.isTrigger;
    r.scaleIn = r.node->lossyScale();
    // Extents use the scale without its sign, so a mirrored node keeps a positive size; scaleIn
    // keeps the sign for the centre's offset.
    const glm::vec3 s = glm::abs(r.scaleIn);
    ShapeDesc& d = r.desc;
    switch (r.kind) {
        case Collider::Shape::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            r.centerIn = b.center;
            r.sizeIn = b.size;
            d.kind = ShapeDesc::Kind::Box;
            // Size (2, 1, 0) at scale 1 gives half extents (1, 0.5, 0.001): the flat axis is
            // raised to the floor.
            d.halfExtents = glm::max(glm::abs(b.size) * s * 0.5f, glm::vec3(kMinExtent));
            break;
        }
        case Collider::Shape::Sphere: {
            const auto& sp = static_cast<const SphereCollider&>(c);
            r.centerIn = sp.center;
            r.radiusIn = sp.radius;
            d.kind = ShapeDesc::Kind::Sphere;
            // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 at scale (1,
            // 3, 2) becomes 1.5.
            d.radius = std::max(std::abs(sp.radius) * MaxAbs(s), kMinExtent);
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            r.centerIn = k.center;
            r.radiusIn = k.radius;
            r.heightIn = k.height;
            r.axisIn = static_cast<int>(k.direction);
            // Only the working copy is clamped, as it indexes the scale vector; axisIn keeps the
            // raw value so that the comparison at the next sync still matches.
            const int a = std::clamp(r.axisIn, 0, 2);
            // The two axes across the capsule: for a = 1 these are 2 and 0. The larger scale of
            // the two sets the radius.
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            d.kind = ShapeDesc::Kind::Capsule;
            d.axis = a;
            d.radius = std::max(std::abs(k.radius) * across, kMinExtent);
            // Height covers the whole capsule, caps included, while halfHeight is the straight
            // part alone. Height 2 and radius 0.5 give 1 - 0.5 = 0.5; a height below the diameter
            // gives 0, which leaves a sphere.
            d.halfHeight = std::max(0.0f, std::abs(k.height) * s[a] * 0.5f - d.radius);
            break;
        }
        case Collider::Shape::Box2D: {
            const auto& q = static_cast<const BoxCollider2D&>(c);
            r.centerIn = glm::vec3(q.offset, 0.0f);
            r.sizeIn = glm::vec3(q.size, 0.0f);
            d.kind = ShapeDesc::Kind::Box;
            d.halfExtents = glm::vec3(glm::abs(q.size) * glm::vec2(s) * 0.5f, 0.0f);
            break;
        }
    }
    r.offset = r.centerIn * r.scaleIn;
    r.built = true;
    if (r.kind == Collider::Shape::Box2D) {
        // Marked as built with its pose known, though it has no shape, object or ray entry; the
        // later steps of Sync test r.object and so pass it by.
        r.poseVersion = r.node->poseVersion();
        r.poseKnown = true;
        return;  // picked on the screen, not simulated
    }

    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents));
            const float minHalf = std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
            // The margin must fit within the thinnest side: a half extent of 0.02 gets 0.01, and
            // from 0.08 up the full 0.04 is used.
            box->setMargin(std::min(kBoxMargin, minHalf * 0.5f));
            r.shape = std::move(box);
            break;
        }
        case ShapeDesc::Kind::Sphere:
            r.shape = std::make_unique<btSphereShape>(d.radius);
            break;
        case ShapeDesc::Kind::Capsule:
            if (d.axis == 0) {
                // Bullet's capsule height leaves out the caps, so twice halfHeight is the right
                // length; the same holds for the other two axes.
                r.shape = std::make_unique<btCapsuleShapeX>(d.radius, d.halfHeight * 2.0f);
            } else if (d.axis == 2) {
                r.shape = std::make_unique<btCapsuleShapeZ>(d.radius, d.halfHeight * 2.0f);
            } else {
                r.shape = std::make_unique<btCapsuleShape>(d.radius, d.halfHeight * 2.0f);
            }
            break;
    }

    // A solid collider on a body has no object of its own. It is only queued here: shapeDirty
    // makes RebuildCompound add the shape in the body pass of the same sync, and ray casts reach
    // it through the body's object.
    if (r.body >= 0 && !r.trigger) {
        BodyRecord& b = bodies[static_cast<std::size_t>(r.body)];
        b.solids.push_back(slot);
        b.shapeDirty = true;
        AddRayEntry(slot, b.rb.get());
        return;
    }
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Triggers still report overlaps but push nothing.
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    // The slot and the kind of object lead from a Bullet object back to its record; bodies use
    // kBodyObject in the same place.
    r.object->setUserIndex(slot);
    r.object->setUserIndex2(kColliderObject);
    // Kept inactive, so that Bullet does not refresh its box at each step; PlaceStandalone does
    // that when the node moves.
    r.object->forceActivationState(ISLAND_SLEEPING);
    // Placed before it is added, so the broadphase gets the box at the right pose from the start.
    PlaceStandalone(r);
    // Past the proxy limit the object exists but has no broadphase handle. Code that updates or
    // removes it tests the handle for that reason.
    if (ReserveProxy()) {
        world->addCollisionObject(r.object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
        // The sweep and prune keeps a new handle's box quantised only; ray casts read it in floats.
        world->updateSingleAabb(r.object.get());
    }
    // The body keeps a list of its triggers so that WriteBack can move them along after a step.
    if (r.body >= 0) bodies[static_cast<std::size_t>(r.body)].triggers.push_back(slot);
    AddRayEntry(slot, r.object.get());
}

// Entries are kept in two lists, solids under index false and triggers under true. The record
// remembers its position so that removal needs no search, and the last field tells whether the
// object is the collider's own or its body's.
void PhysicsWorldImpl::AddRayEntry(int slot, const btCollisionObject* object) {
    ColliderRecord& r = colliders[static_cast<std::size_t>(slot)];
    std::vector<RayEntry>& list = rayEntries[r.trigger];
    r.rayEntry = static_cast<int>(list.size());
    list.push_back({object, slot, r.body, object == r.object.get()});
}

void PhysicsWorldImpl::RemoveRayEntry(ColliderRecord& r) {
    if (r.rayEntry < 0) return;
    std::vector<RayEntry>& list = rayEntries[r.trigger];
    const auto at = static_cast<std::size_t>(r.rayEntry);
    list[at] = list.back();
    list.pop_back();
    // The moved entry's owner learns its new position: taking entry 1 out of four moves entry 3 to
    // 1. If the last entry itself went, at equals the new size and nobody needs telling.
    if (at < list.size()) colliders[static_cast<std::size_t>(list[at].slot)].rayEntry = static_cast<int>(at);
    r.rayEntry = -1;
}

// Undoes Build, and does nothing on a record that is not built. r.body must still name the body it
// was built for, because that body's lists are cleaned here. A body that loses a solid is left out
// of the world until Sync has rebuilt its compound and adds it again.
void PhysicsWorldImpl::Unbuild(int slot) {
    ColliderRecord& r = colliders[static_cast<std::size_t>(slot)];
    if (!r.built) return;
    RemoveRayEntry(r);
    if (r.object) {
        // Only an object with a handle took a proxy from ReserveProxy, so only then is one given
        // back.
        if (r.object->getBroadphaseHandle()) {
            world->removeCollisionObject(r.object.get());
            --proxies;
        }
        r.object.reset();
    }
    if (r.body >= 0) {
        BodyRecord& b = bodies[static_cast<std::size_t>(r.body)];
        if (std::find(b.solids.begin(), b.solids.end(), slot) != b.solids.end()) {
            // Out of the world first, so that Bullet drops pairs while the child shape still exists.
            RemoveFromWorld(b);
            if (r.shape) b.compound->removeChildShape(r.shape.get());
            std::erase(b.solids, slot);
            b.shapeDirty = true;
        }
        // For a solid the slot is not in this list and nothing is erased.
        std::erase(b.triggers, slot);
    }
    // Freed last, once neither the collider's object nor the compound points at it.
    r.shape.reset();
    r.childIndex = -1;
    r.built = false;
    r.poseKnown = false;
}

// The collider's pose relative to its body, as Bullet wants it: unscaled axes, with the origin at
// the centre of mass. It starts from the collider's centre and applies each node's scale, rotation
// and position on the way up, stopping below the body's node. A collider on the body's own node
// skips the loop.
btTransform PhysicsWorldImpl::ChildLocal(const ColliderRecord& r, const BodyRecord& b) const {
    glm::vec3 p = r.centerIn;
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    for (const Node* n = r.node; n && n != b.node; n = n->parent()) {
        p = n->localRotation() * (n->localScale() * p) + n->localPosition();
        q = n->localRotation() * q;
    }
    // The body's own scale is applied here because Bullet transforms carry none. A child at (1, 0,
    // 0) under a body of scale 2 with centre of mass (0, 0.5, 0) ends at (2, -0.5, 0).
    p = p * b.node->lossyScale() - b.com;
    return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

// Moves a static or trigger object to its node's pose and notes the pose version, so that Sync
// leaves it alone until the node moves again. The box is updated by hand, as Bullet does not do it
// for inactive objects.
void PhysicsWorldImpl::PlaceStandalone(ColliderRecord& r) {
    const glm::vec3 p = r.node->TransformPoint(r.centerIn);
    const glm::quat q = r.node->rotation();
    if (r.object) {
        r.object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
        if (r.object->getBroadphaseHandle()) world->updateSingleAabb(r.object.get());
    }
    r.poseVersion = r.node->poseVersion();
    r.poseKnown = true;
}

bool PhysicsWorldImpl::ReserveProxy() {
    // Stops at kMaxProxies - 1 in use, the number given in the message. The error is logged once,
    // but the limit is tested at each call, so room freed later can be used.
    if (proxies + 1 >= kMaxProxies) {
        if (!proxyLimitLogged)
            engine.log().Error("Physics: more than " + std::to_string(kMaxProxies - 1) +
                               " colliders and bodies; the rest are left out");
        proxyLimitLogged = true;
        return false;
    }
    // Each successful call must be matched by one decrement, in Unbuild or RemoveFromWorld.
    ++proxies;
    return true;
}

void PhysicsWorldImpl::AddToWorld(BodyRecord& b) {
    // Does nothing for a body already in. One refused for lack of a proxy stays out, and Sync
    // tries it again each time.
    if (b.inWorld || !ReserveProxy()) return;
    world->addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    world->updateSingleAabb(b.rb.get());  // the handle's box in floats, as for colliders
    // Set again after each add, so that the body stays awake whatever adding did to its state.
    b.rb->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

void PhysicsWorldImpl::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world->removeRigidBody(b.rb.get());
    --proxies;
    b.inWorld = false;
}

// Makes the body's compound anew from its list of solids and leaves the body out of the world. The
// caller must then run ApplyBodySettings and AddToWorld, in that order, as Sync does.
void PhysicsWorldImpl::RebuildCompound(BodyRecord& b) {
    RemoveFromWorld(b);
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    // Must come before the loop, since ChildLocal subtracts the centre of mass from each child's
    // position.
    b.com = b.body->centerOfMass * b.node->lossyScale();
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord& r = colliders[static_cast<std::size_t>(b.solids[i])];
        // The compound was emptied above, so a child's index in it equals its place in solids.
        // Sync relies on this when it moves a single child.
        r.childIndex = static_cast<int>(i);
        r.childLocal = ChildLocal(r, b);
        b.compound->addChildShape(r.childLocal, r.shape.get());
        r.poseVersion = r.node->poseVersion();
        r.poseKnown = true;
    }
    const bool solid = !b.solids.empty();
    // Bullet needs a shape even for a body without solid colliders. The placeholder fills in, and
    // the flag below keeps it from pushing anything.
    b.rb->setCollisionShape(solid ? static_cast<btCollisionShape*>(b.compound.get()) : b.placeholder.get());
    int flags = b.rb->getCollisionFlags();
    if (solid) {
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    b.rb->setCollisionFlags(flags);
    // A value no real mass can equal, so ApplyBodySettings sees a change and computes the inertia
    // again.
    b.mass = -1.0f;  // inertia follows the new shape
    b.shapeDirty = false;
}

// Carries the component's settings over to Bullet. The record holds the values applied last, and
// each group is touched only when it differs from them.
void PhysicsWorldImpl::ApplyBodySettings(BodyRecord& b, float dt) {
    Rigidbody& body = *b.body;
    btRigidBody& rb = *b.rb;
    // Bullet takes mass 0 as static, so a dynamic body with no positive mass gets a very small one
    // instead.
    const float mass = body.mass > 0.0f ? body.mass : 1e-3f;
    if (body.isKinematic != b.kinematic || mass != b.mass) {
        // Bullet files a body as static or moving when it is added: change it out of the world.
        const bool wasIn = b.inWorld;
        RemoveFromWorld(b);
        int flags = rb.getCollisionFlags();
        if (body.isKinematic) {
            // Kept for when it is dynamic again (a paused obstacle resumes as it was).
            if (b.mass > 0.0f && !b.kinematic) {
                body.velocity_ = ToGlm(rb.getLinearVelocity());
                body.angularVelocity_ = ToGlm(rb.getAngularVelocity());
            }
            rb.setMassProps(0, btVector3(0, 0, 0));
            // Read again after setMassProps, which marks a body of mass 0 as static; that mark has
            // to go for Bullet to treat it as kinematic.
            flags = (rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                    ~btCollisionObject::CF_STATIC_OBJECT;
            rb.setCollisionFlags(flags);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            // Uses the shape the body has now, so RebuildCompound must already have run.
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
            // Only a body coming back from kinematic takes the kept velocities; after a mere
            // change of mass, Bullet's own velocities carry on.
            if (b.kinematic) {
                rb.setLinearVelocity(ToBt(body.velocity_) * b.linearFactor);
                rb.setAngularVelocity(ToBt(body.angularVelocity_) * b.angularFactor);
            }
        }
        rb.updateInertiaTensor();
        // If RebuildCompound has just taken the body out, wasIn is false and Sync adds it
        // afterwards.
        if (wasIn) {
            AddToWorld(b);
            // Start a kinematic sweep from where it is, not from where it was as a dynamic body.
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
        }
        b.kinematic = body.isKinematic;
        b.mass = mass;
        b.gravity = !body.useGravity;  // forces the gravity update below
    }
    if (body.useGravity != b.gravity) {
        b.gravity = body.useGravity;
        // A kinematic body gets no gravity; the check above is run again when it turns dynamic,
        // because b.gravity was inverted.
        rb.setGravity(b.gravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    }
    // The damping depends on the step as well as on the drag: drag 1 gives about 0.628 at dt 0.02
    // but 0.630 at 0.01, so a new dt alone updates it.
    if (body.drag != b.drag || body.angularDrag != b.angularDrag || dt != b.dampingStep) {
        b.drag = body.drag;
        b.angularDrag = body.angularDrag;
        b.dampingStep = dt;
        rb.setDamping(BulletDamping(body.drag, dt), BulletDamping(body.angularDrag, dt));
    }
    if (body.constraints != b.constraints) {
        b.constraints = body.constraints;
        using RC = FreezeFlags;
        b.linearFactor =
            FreeAxes(b.constraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
        b.angularFactor =
            FreeAxes(b.constraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
        rb.setLinearFactor(b.linearFactor);
        rb.setAngularFactor(b.angularFactor);
    }
}

// Puts a body at a node pose; p and q are the node's, and Bullet's origin is shifted by the
// rotated centre of mass. With sweep, a kinematic body keeps its old interpolation transform, from
// which Bullet works out the velocity that pushes other bodies. Without it the body jumps and no
// velocity arises from the move.
void PhysicsWorldImpl::TeleportBody(BodyRecord& b, const glm::vec3& p, const glm::quat& q, bool sweep) {
    const btTransform t(ToBt(q), ToBt(p + q * b.com));
    btRigidBody& rb = *b.rb;
    if (b.kinematic) {
        rb.setWorldTransform(t);
        if (!sweep) rb.setInterpolationWorldTransform(t);
    } else {
        rb.setCenterOfMassTransform(t);
    }
    if (b.inWorld) world->updateSingleAabb(&rb);
    if (!sweep) {
        // Both ends of the blend are set to the new pose, or Interpolate would draw the body
        // sliding across the jump.
        b.prevPosition = b.curPosition = p;
        b.prevRotation = b.curRotation = q;
    }
}

// Brings Bullet up to date with the components and nodes, before a step or a query. Colliders go
// first, because building or unbuilding them marks compounds dirty, and the body pass then
// rebuilds those. Running it again with nothing changed leaves shapes and poses as they are.
void PhysicsWorldImpl::Sync(float dt) {
    // Colliders: which body carries each, and whether its Bullet side is current.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord& r = colliders[i];
        if (!r.collider) continue;
        const int slot = static_cast<int>(i);
        // Pose versions stand in for comparing whole transforms.
        const bool moved = !r.poseKnown || r.node->poseVersion() != r.poseVersion;
        if (attachDirty || moved || !r.built) {
            const int b = FindBody(*r.node);
            // Unbuild needs the old body index to clean that body's lists, so r.body changes only
            // afterwards.
            if (b != r.body) {
                Unbuild(slot);
                r.body = b;
            }
        }
        // The scale is read only for a node that moved. What is unbuilt here is built again just
        // below, in the same pass.
        if (r.built && (ShapeSettingsChanged(r) || (moved && r.node->lossyScale() != r.scaleIn)))
            Unbuild(slot);
        if (!r.built) Build(slot);
        // Static and trigger objects follow their nodes (the bodies below never move a node).
        if (r.object && (!r.poseKnown || r.node->poseVersion() != r.poseVersion)) PlaceStandalone(r);
    }
    attachDirty = false;

    // Bodies: shape, membership, settings, pose, child offsets, forces.
    for (auto& b : bodies) {
        if (!b.body) continue;
        Rigidbody& body = *b.body;
        // A changed centre of mass or body scale shifts each child's offset, so the whole compound
        // is made again.
        const glm::vec3 com = body.centerOfMass * b.node->lossyScale();
        if (com != b.com) b.shapeDirty = true;
        if (b.shapeDirty) RebuildCompound(b);
        const bool joining = !b.joined;
        b.joined = true;
        // Settings go in between the rebuild and the add: the inertia needs the new shape, and
        // Bullet files the body as static or moving when it is added.
        ApplyBodySettings(b, dt);
        AddToWorld(b);
        if (joining) {
            // Hand over what the component kept while out of the world.
            if (!b.kinematic) {
                b.rb->setLinearVelocity(ToBt(body.velocity_) * b.linearFactor);
                b.rb->setAngularVelocity(ToBt(body.angularVelocity_) * b.angularFactor);
            }
            b.rb->setGravity(b.gravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
        }
        // A version other than the one last written means that the node was moved from outside,
        // and then the node's pose wins. Otherwise Bullet's pose stands, even while the node shows
        // an interpolated one.
        if (!b.poseKnown || b.node->poseVersion() != b.writtenVersion) {
            TeleportBody(b, b.node->position(), b.node->rotation(), false);
            b.writtenVersion = b.node->poseVersion();
            b.poseKnown = true;
        }
        if (body.hasMovePosition_ || body.hasMoveRotation_) {
            const btTransform& cur = b.rb->getWorldTransform();
            const glm::quat curRot = ToGlm(cur.getRotation());
            // Back from the centre of mass to the node's origin. If only a position or only a
            // rotation was requested, the other half stays as Bullet has it.
            const glm::vec3 curPos = ToGlm(cur.getOrigin()) - curRot * b.com;
            const glm::vec3 p = body.hasMovePosition_ ? body.movePosition_ : curPos;
            const glm::quat q = body.hasMoveRotation_ ? glm::normalize(body.moveRotation_) : curRot;
            // A kinematic body sweeps to the target and can push what is in its way; a dynamic one
            // is simply put there.
            TeleportBody(b, p, q, b.kinematic);
            body.hasMovePosition_ = body.hasMoveRotation_ = false;
            // Tells WriteBack to write this pose to the node, which it otherwise skips for
            // kinematic bodies.
            b.movedThisStep = true;
        }
        for (int s : b.solids) {
            ColliderRecord& r = colliders[static_cast<std::size_t>(s)];
            if (r.poseKnown && r.node->poseVersion() == r.poseVersion) continue;
            const btTransform local = ChildLocal(r, b);
            // A child whose version changed because its body moved keeps the same offset, and the
            // compound is then left alone.
            if (!(local == r.childLocal)) {
                r.childLocal = local;
                // The last argument refreshes the compound's local bounds, from which the body's
                // broadphase box is computed next.
                b.compound->updateChildTransform(r.childIndex, local, true);
                if (b.inWorld) world->updateSingleAabb(b.rb.get());
            }
            r.poseVersion = r.node->poseVersion();
            r.poseKnown = true;
        }
        btRigidBody& rb = *b.rb;
        if (!b.kinematic) {
            // Forces wait in Bullet until the next step, while velocity changes take effect at
            // once.
            if (body.force_ != glm::vec3(0.0f)) rb.applyCentralForce(ToBt(body.force_));
            if (body.torque_ != glm::vec3(0.0f)) rb.applyTorque(ToBt(body.torque_));
            if (body.deltaV_ != glm::vec3(0.0f))
                rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(body.deltaV_) * b.linearFactor);
            if (body.deltaW_ != glm::vec3(0.0f))
                rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(body.deltaW_) * b.angularFactor);
            // Frozen axes hold however the velocity was set.
            rb.setLinearVelocity(rb.getLinearVelocity() * b.linearFactor);
            rb.setAngularVelocity(rb.getAngularVelocity() * b.angularFactor);
        }
        // Cleared once handed over, so that several syncs before a step do not apply them twice.
        // Kinematic bodies drop theirs too, rather than save them up for when they turn dynamic.
        body.force_ = body.torque_ = body.deltaV_ = body.deltaW_ = glm::vec3(0.0f);
    }
}

void PhysicsWorldImpl::Step(float dt) {
    Sync(dt);
    touching.clear();
    // While this is set, SyncTransforms returns at once, so a query made from a callback cannot
    // rebuild shapes in the middle of the step.
    inStep = true;
    // With 0 substeps Bullet takes one step of exactly dt and keeps no time of its own left over.
    world->stepSimulation(dt, 0, dt);
    inStep = false;
    CollectTriggers();
    WriteBack();
}

void PhysicsWorldImpl::WriteBack() {
    for (auto& b : bodies) {
        if (!b.body || !b.inWorld) continue;
        // A kinematic body follows its node, so there is nothing to write unless a requested move
        // placed it this step.
        if (b.kinematic && !b.movedThisStep) continue;
        b.movedThisStep = false;
        const btTransform& t = b.rb->getWorldTransform();
        const glm::quat q = ToGlm(t.getRotation());
        const glm::vec3 p = ToGlm(t.getOrigin()) - q * b.com;
        b.node->SetPositionAndRotation(p, q);
        // Remembers our own write, or the next Sync would take it for a move by the game and
        // teleport the body.
        b.writtenVersion = b.node->poseVersion();
        // The last pose becomes the start of the blend before the new one replaces it. The new one
        // is read back from the node, so both ends are poses the node really had.
        b.prevPosition = b.curPosition;
        b.prevRotation = b.curRotation;
        b.curPosition = b.node->position();
        b.curRotation = b.node->rotation();
        RefreshAttachedVersions(b);
        // Triggers on a body have objects of their own, which the body does not carry along.
        for (int s : b.triggers) PlaceStandalone(colliders[static_cast<std::size_t>(s)]);
    }
}

// Accepts the current pose versions of a body's colliders without touching Bullet. Moving the
// body's node leaves their offsets as they were, so Sync need not look at them again.
void PhysicsWorldImpl::RefreshAttachedVersions(BodyRecord& b) {
    for (int s : b.solids) {
        ColliderRecord& r = colliders[static_cast<std::size_t>(s)];
        r.poseVersion = r.node->poseVersion();
    }
    for (int s : b.triggers) {
        ColliderRecord& r = colliders[static_cast<std::size_t>(s)];
        r.poseVersion = r.node->poseVersion();
    }
}

void PhysicsWorldImpl::Interpolate(float alpha) {
    for (auto& b : bodies) {
        if (!b.body || !b.inWorld || b.kinematic) continue;
        if (b.body->interpolation != RigidbodyInterpolation::Interpolate) continue;
        if (b.node->poseVersion() != b.writtenVersion) continue;  // moved by the game since the step
        // Blends between the last two stepped poses: from x = 1 to x = 2, alpha 0.25 shows 1.25.
        // The node thus trails the simulation by up to one step.
        const glm::vec3 p = b.prevPosition + (b.curPosition - b.prevPosition) * alpha;
        const glm::quat q = glm::slerp(b.prevRotation, b.curRotation, alpha);
        b.node->SetPositionAndRotation(p, q);
        b.writtenVersion = b.node->poseVersion();
        // The Bullet side stays at the stepped pose; only the node shows the blend.
        RefreshAttachedVersions(b);
    }
}

}  // namespace zd
