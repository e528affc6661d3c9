/*
 * Sets up and takes down the Bullet world, keeps the slot tables that tie colliders and bodies to
 * it, and gives the engine and the game their way in. Adding a component only claims a slot; its
 * shapes are made by the next Sync, which runs at the start of a step and before a ray cast,
 * closest-point query or pick. FixedStep simulates, AfterFixedStep then dispatches the trigger
 * events, and ProcessInput blends poses for display and handles the pointer. Slots are reused, so
 * removal also checks that the record still belongs to the component.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace zd {

namespace {

// The broadphase's bounds: objects outside still collide, but are sorted as if on the edge.
constexpr float kWorldHalfWidth = 1.0e6f;
constexpr float kWorldHalfHeight = 1.0e5f;

// Bullet takes a plain function here, so the way back to our object goes through the dispatcher.
// The cast holds because the constructor installs this callback only on a ZdDispatcher.
void ZdNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    static_cast<ZdDispatcher&>(d).impl->NearCallback(pair, d, info);
}

// Actions on bodies (the car's wheels) run at the start of each step, before gravity and the
// solver, so their impulses and gravity integrate together and velocities read after a step
// are the ones that moved the body.
void ZdPreTick(btDynamicsWorld* world, btScalar dt) {
    // The user info is the pointer given to setInternalTickCallback in the constructor.
    auto* impl = static_cast<PhysicsWorldImpl*>(world->getWorldUserInfo());
    for (auto& b : impl->bodies)
        if (b.body && b.inWorld)
            for (btActionInterface* a : b.actions) a->updateAction(world, dt);
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o, Engine& e) : owner(o), engine(e) {
    // Comes before the first Bullet object is made, so that what is allocated below goes through
    // our allocator.
    InstallBulletMemory();
    // Bullet's own pools are made and written whole with the world (4,096 manifolds and as many
    // pair algorithms by default, some 5 MB, most of a start's page faults). A scene has a few
    // dozen pairs at once; past the pools, blocks come from our allocator above, which keeps them.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 128;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<ZdDispatcher>(config.get(), this);
    dispatcher->setNearCallback(&ZdNearCallback);
    // The number of handles is fixed here, which is why ReserveProxy counts proxies and refuses
    // more.
    broadphase =
        std::make_unique<bt32BitAxisSweep3>(btVector3(-kWorldHalfWidth, -kWorldHalfHeight, -kWorldHalfWidth),
                                            btVector3(kWorldHalfWidth, kWorldHalfHeight, kWorldHalfWidth),
                                            static_cast<unsigned int>(kMaxProxies), nullptr, true);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world only points at the dispatcher, broadphase, solver and configuration, so they are
    // made before it and must outlive it.
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    // Only moving bodies get their boxes updated by Bullet; we update the rest when their nodes move.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBt(gravity));
    // The last argument asks for the callback before each step instead of after it.
    world->setInternalTickCallback(&ZdPreTick, this, true);
    colliders.reserve(64);
    bodies.reserve(16);
    pairs.reserve(64);
    newPairs.reserve(64);
    touching.reserve(64);
    events.reserve(64);
    dispatching.reserve(64);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components normally leave first; take down what is left in dependency order.
    for (auto& b : bodies) {
        b.actions.clear();
        // Bodies and objects leave the world while their shapes still exist, since removal makes
        // Bullet clean up their pairs.
        if (b.inWorld) world->removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    for (auto& r : colliders)
        if (r.object && r.object->getBroadphaseHandle()) world->removeCollisionObject(r.object.get());
    colliders.clear();
    bodies.clear();
    // The reverse of the order of construction, as each object points at ones made before it.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

// --- membership ---------------------------------------------------------------

int PhysicsWorldImpl::AddCollider(Collider& c) {
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = static_cast<int>(colliders.size());
        colliders.emplace_back();
        // Every slot may come free at once: removing then never allocates; nor does building.
        freeColliders.reserve(colliders.capacity());
        for (auto& list : rayEntries) list.reserve(colliders.capacity());
    }
    ColliderRecord& r = colliders[static_cast<std::size_t>(slot)];
    // A reused slot must keep nothing of its former owner.
    r = ColliderRecord{};
    r.collider = &c;
    r.node = &c.node();
    r.id = c.Id();
    r.sequence = nextSequence++;
    r.kind = c.shape();
    ++liveColliders;
    return slot;
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    const int slot = c.slot_;
    if (slot < 0 || slot >= static_cast<int>(colliders.size())) return;
    ColliderRecord& r = colliders[static_cast<std::size_t>(slot)];
    // The slot may belong to another collider by now; then there is nothing of this one to remove.
    if (r.collider != &c) return;
    // Must run before the record is cleared, as it needs the record's body, shape and ray entry.
    Unbuild(slot);
    DropPairs(slot);
    if (pressed.get() == &c) pressed.Reset();
    r = ColliderRecord{};
    freeColliders.push_back(slot);
    --liveColliders;
}

int PhysicsWorldImpl::AddBody(Rigidbody& b) {
    int slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
    } else {
        slot = static_cast<int>(bodies.size());
        bodies.emplace_back();
        freeBodies.reserve(bodies.capacity());
    }
    BodyRecord& r = bodies[static_cast<std::size_t>(slot)];
    r = BodyRecord{};
    r.body = &b;
    r.node = &b.node();
    r.id = b.Id();
    r.serial = nextSerial++;
    // Stands in until the first sync. The body starts with mass 0, and ApplyBodySettings gives it
    // its real mass and inertia.
    r.placeholder = std::make_unique<btSphereShape>(btScalar(0.1));
    // No bounding tree over the children, and room for four before it grows.
    r.compound = std::make_unique<btCompoundShape>(false, 4);
    // No motion state is given: TeleportBody and WriteBack carry the poses between nodes and
    // Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(btScalar(0), nullptr, r.placeholder.get());
    r.rb = std::make_unique<btRigidBody>(info);
    r.rb->setUserIndex(slot);
    r.rb->setUserIndex2(kBodyObject);
    // Keeps Bullet from putting the world's gravity on the body, so that useGravity can decide for
    // each one.
    r.rb->setFlags(r.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bodies never sleep: a sleeping body would stop meeting triggers and make runs depend on history.
    r.rb->forceActivationState(DISABLE_DEACTIVATION);
    r.rb->setFriction(btScalar(0.6));
    r.rb->setRestitution(btScalar(0));
    ++liveBodies;
    // A new body may take over colliders on its node or below, so the next sync looks up the body
    // of each collider again.
    attachDirty = true;
    return slot;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& b) {
    const int slot = b.slot_;
    if (slot < 0 || slot >= static_cast<int>(bodies.size())) return;
    BodyRecord& r = bodies[static_cast<std::size_t>(slot)];
    if (r.body != &b) return;
    r.actions.clear();
    RemoveFromWorld(r);
    // Its colliders become static (or join a body further up) at the next sync.
    for (auto& c : colliders) {
        if (c.collider && c.body == slot) {
            const int cs = static_cast<int>(&c - colliders.data());
            // Goes before the index is cleared, as Unbuild takes the collider out of this body's
            // lists.
            Unbuild(cs);
            c.body = -1;
        }
    }
    // A body that leaves the world comes back at rest.
    b.velocity_ = glm::vec3(0.0f);
    b.angularVelocity_ = glm::vec3(0.0f);
    // Destroys the Bullet body and its shapes, which is possible only now that the world and the
    // colliders have let go of them.
    r = BodyRecord{};
    freeBodies.push_back(slot);
    --liveBodies;
    attachDirty = true;
}

// Gives null for a slot out of range or free. The record owns the body, so the pointer is good
// only until that body is removed.
btRigidBody* PhysicsWorldImpl::BulletBody(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(bodies.size())) return nullptr;
    return bodies[static_cast<std::size_t>(slot)].rb.get();
}

// The action is not owned: it must be detached before it is destroyed, or go with its body's
// record. Actions run in the order in which they were attached.
void PhysicsWorldImpl::AttachAction(int slot, btActionInterface* action) {
    if (slot < 0 || slot >= static_cast<int>(bodies.size()) || !bodies[static_cast<std::size_t>(slot)].body)
        return;
    bodies[static_cast<std::size_t>(slot)].actions.push_back(action);
}

void PhysicsWorldImpl::DetachAction(int slot, btActionInterface* action) {
    if (slot < 0 || slot >= static_cast<int>(bodies.size())) return;
    auto& list = bodies[static_cast<std::size_t>(slot)].actions;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == action) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// --- the public face ------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<PhysicsWorldImpl>(*this, engine)) {
    // All 32 bits set in each row: every layer meets every other until told otherwise.
    layerMatrix_.fill(~0u);
    layerNames_[0] = "Default";
    layerNames_[5] = "UI";
    // A project read before the world was made hands over its layer names and matrix.
    if (const ProjectSettings* project = engine_.Find<ProjectSettings>()) {
        // Replaces all the defaults above, the two names included.
        for (int a = 0; a < kLayerCount; ++a) {
            layerNames_[static_cast<std::size_t>(a)] = std::string(project->LayerToName(a));
            layerMatrix_[static_cast<std::size_t>(a)] = project->CollisionMask(a);
        }
    }
    engine_.AddSystem(this, SystemRank::Physics);
}

PhysicsWorld::~PhysicsWorld() {
    // Leaves the engine first, so that no system call can arrive once the implementation is gone.
    engine_.RemoveSystem(this);
    impl_.reset();
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    impl_->gravity = g;
    impl_->world->setGravity(ToBt(g));
    for (auto& b : impl_->bodies) b.mass = -1.0f;  // re-applies each body's gravity at the next sync
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (collide) {
        // Both rows are written so that the matrix stays symmetric: for layers 0 and 5, row 0 gets
        // bit 5 and row 5 gets bit 0.
        layerMatrix_[ua] |= 1u << b;
        layerMatrix_[ub] |= 1u << a;
    } else {
        layerMatrix_[ua] &= ~(1u << b);
        layerMatrix_[ub] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (layerMatrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::SetLayerName(int index, std::string name) {
    if (index < 0 || index >= kLayerCount) return;
    layerNames_[static_cast<std::size_t>(index)] = std::move(name);
}

// The view points into the stored name and holds until SetLayerName changes it. An index out of
// range gives an empty view.
std::string_view PhysicsWorld::LayerToName(int index) const {
    if (index < 0 || index >= kLayerCount) return {};
    return layerNames_[static_cast<std::size_t>(index)];
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // An empty name is refused, as it would otherwise match the first unnamed layer. If two layers
    // share a name, the lower number is returned.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// Syncs first, so the ray meets the scene as the nodes stand now and not as the last step left it.
// The other overloads all end up here.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
    SyncTransforms();
    RayFilter f;
    f.layerMask = layerMask;
    // UseGlobal follows the world's own setting; of the other values only Collide lets the ray hit
    // triggers.
    f.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                        ? queriesHitTriggers
                        : triggers == QueryTriggerInteraction::Collide;
    return impl_->RaycastInternal(origin, direction, maxDistance, f, hit);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

glm::vec3 PhysicsWorld::ClosestPoint(const glm::vec3& point, const Collider& collider) {
    SyncTransforms();
    return collider.ClosestPoint(point);
}

void PhysicsWorld::SyncTransforms() {
    // During a step Bullet is working on these very objects, so a query then sees them as they
    // are.
    if (impl_->inStep) return;
    // Passes the fixed step because the damping is worked out for a step length.
    impl_->Sync(engine_.time().fixedDeltaTime);
}

Collider* PhysicsWorld::PickAt(glm::vec2 pixel) {
    SyncTransforms();
    return impl_->Pick(pixel);
}

// Counts live components; the slot tables also hold free records and can be longer.
int PhysicsWorld::colliderCount() const {
    return impl_->liveColliders;
}
int PhysicsWorld::bodyCount() const {
    return impl_->liveBodies;
}
int PhysicsWorld::overlappingPairCount() const {
    return static_cast<int>(impl_->pairs.size());
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}
void PhysicsWorld::AfterFixedStep() {
    impl_->DispatchTriggers();
}

void PhysicsWorld::ProcessInput() {
    const Time& t = engine_.time();
    if (t.fixedDeltaTime > 0.0f) {
        // How far the frame lies between two steps: time 1.03, fixedTime 1.02 and a step of 0.02
        // give 0.5. The clamp keeps a late frame from running past the newest pose.
        float alpha = (t.time - t.fixedTime) / t.fixedDeltaTime;
        alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
        impl_->Interpolate(alpha);
    }
    // Runs after the blend, so the pointer is handled with the nodes at the poses just set.
    impl_->ProcessPointer();
}

void PhysicsWorld::NodeFreed(Node& node) {
    // Components leave the world before their node is freed; this only guards against a stale record.
    for (const auto& c : node.components()) {
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->slot_ >= 0) RemoveCollider(*col);
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->slot_ >= 0) RemoveBody(*rb);
    }
}

void PhysicsWorld::AddCollider(Collider& c) {
    // A slot of 0 or more means that it is already in the world, so adding twice does nothing.
    if (c.slot_ >= 0) return;
    c.slot_ = impl_->AddCollider(c);
    c.sequence_ = impl_->colliders[static_cast<std::size_t>(c.slot_)].sequence;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.slot_ < 0) return;
    impl_->RemoveCollider(c);
    // Marks it as outside the world: a second removal returns early, and the collider can be added
    // again.
    c.slot_ = -1;
    c.sequence_ = 0;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.slot_ >= 0) return;
    b.slot_ = impl_->AddBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.slot_ < 0) return;
    impl_->RemoveBody(b);
    b.slot_ = -1;
}

}  // namespace zd
