#pragma once
// Inside the physics world: the Bullet objects behind the components, kept in
// slot tables so that Bullet's user indices can name them. Not for game code.
//
// Bullet layout:
// - a rigid body is one btRigidBody whose shape is a compound of the solid
//   (non-trigger) colliders attached to it;
// - every static collider and every trigger collider is a btCollisionObject
//   of its own (triggers never push, so they stay out of the compounds);
// - objects without a rigid body are kept asleep and their boxes are updated
//   by hand when their nodes move;
// - the broadphase is a sweep and prune over fixed 32-bit quantised bounds,
//   with its handles made up front: moving an object (the pools move road
//   pieces ahead, the runner moves its whole track every frame) allocates
//   nothing, where Bullet's tree broadphase frees and makes nodes;
// - pair filtering (who meets whom: rigid bodies, triggers, the layer
//   matrix) is done by our own broadphase filter and near callback, so that
//   kinematic bodies meet static triggers, and layer changes act at once.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeQueries.h"

namespace zd {

class Engine;
class PhysicsWorld;

enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Broadphase handles made up front (about 170 bytes each, all written when the world is made).
// A race scene uses under a hundred, the runner's pools fewer.
inline constexpr int kMaxProxies = 4096;

struct ColliderRecord {
    Collider* collider = nullptr;  // null: a free slot
    Node* node = nullptr;
    ObjectId id;
    std::uint64_t sequence = 0;
    int body = -1;       // the attached body's slot, -1 for a static collider
    bool built = false;  // the Bullet side matches the settings below
    bool trigger = false;
    Collider::Shape kind = Collider::Shape::Box;
    // Settings the Bullet side was made from.
    glm::vec3 centerIn{0.0f};
    glm::vec3 sizeIn{0.0f};
    float radiusIn = 0.0f;
    float heightIn = 0.0f;
    int axisIn = 1;
    glm::vec3 scaleIn{1.0f};
    // The shape in world units, placed at the origin; its pose comes from Bullet.
    ShapeDesc desc;
    glm::vec3 offset{0.0f};  // scaled centre in the node's frame (standalone objects)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
    int childIndex = -1;                        // in the body's compound (solid attached colliders)
    btTransform childLocal = btTransform::getIdentity();
    std::uint32_t poseVersion = 0;
    bool poseKnown = false;
    int rayEntry = -1;  // index in rayEntries[trigger] while built (not for 2D colliders)
};

// A built collider as the ray casts scan them: packed, with what rejects it
// without reading its record.
struct RayEntry {
    const btCollisionObject* object = nullptr;  // its own (standalone) or its body's Bullet object
    int slot = -1;
    int body = -1;
    bool standalone = false;
};

struct BodyRecord {
    Rigidbody* body = nullptr;  // null: a free slot
    Node* node = nullptr;
    ObjectId id;
    std::uint64_t serial = 0;  // changes every time a slot is reused
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // shape of a body with no solid collider
    std::unique_ptr<btRigidBody> rb;
    std::vector<int> solids;    // collider slots in compound child order
    std::vector<int> triggers;  // attached trigger collider slots
    bool inWorld = false;
    bool joined = false;  // has been in the world since it registered
    bool shapeDirty = true;
    // Settings as last given to Bullet.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    float dampingStep = 0.0f;
    FreezeFlags constraints = FreezeFlags::None;
    glm::vec3 com{0.0f};  // centre of mass in the node frame, world units
    btVector3 linearFactor{1, 1, 1};
    btVector3 angularFactor{1, 1, 1};
    std::uint32_t writtenVersion = 0;
    bool poseKnown = false;
    bool movedThisStep = false;  // MovePosition or MoveRotation applied
    // Node poses of the last two steps, for interpolation.
    glm::vec3 prevPosition{0.0f};
    glm::vec3 curPosition{0.0f};
    glm::quat prevRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat curRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<btActionInterface*> actions;
};

struct TriggerPair {
    int slotA = -1;  // the collider registered first
    int slotB = -1;
    ObjectId idA;
    ObjectId idB;
    std::uint64_t seqA = 0;
    std::uint64_t seqB = 0;
    bool seen = false;
};

// Two colliders whose shapes overlapped in the latest step (slots, in no order).
struct TriggerTouch {
    int slotA = -1;
    int slotB = -1;
};

struct TriggerEvent {
    ObjectId idA;
    ObjectId idB;
    std::uint64_t seqA = 0;
    std::uint64_t seqB = 0;
    bool enter = false;
};

struct PhysicsWorldImpl;

class ZdDispatcher final : public btCollisionDispatcher {
  public:
    ZdDispatcher(btCollisionConfiguration* config, PhysicsWorldImpl* owner)
        : btCollisionDispatcher(config), impl(owner) {}
    PhysicsWorldImpl* impl;
};

class ZdPairFilter final : public btOverlapFilterCallback {
  public:
    explicit ZdPairFilter(PhysicsWorldImpl* owner) : impl(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    PhysicsWorldImpl* impl;
};

// What a query or the vehicle's wheels want from a ray.
struct RayFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    int ignoreBody = -1;  // colliders attached to this body slot are skipped
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl(PhysicsWorld& owner, Engine& engine);
    ~PhysicsWorldImpl();

    PhysicsWorld& owner;
    Engine& engine;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<ZdDispatcher> dispatcher;
    std::unique_ptr<bt32BitAxisSweep3> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    ZdPairFilter filter{this};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<ColliderRecord> colliders;
    std::vector<int> freeColliders;
    // One per built collider, in no order: the solid ones, then the triggers (most rays skip those).
    std::array<std::vector<RayEntry>, 2> rayEntries;
    std::vector<BodyRecord> bodies;
    std::vector<int> freeBodies;
    std::uint64_t nextSequence = 1;
    std::uint64_t nextSerial = 1;
    int liveColliders = 0;
    int liveBodies = 0;
    int proxies = 0;  // Bullet objects in the broadphase
    bool proxyLimitLogged = false;
    bool attachDirty = true;  // a body joined or left: attachments need a look
    bool inStep = false;

    // Trigger bookkeeping (capacities kept between steps).
    std::vector<TriggerPair> pairs;      // overlapping now, in the order they met
    std::vector<TriggerPair> newPairs;   // met during the latest step
    std::vector<TriggerTouch> touching;  // overlapping in the latest step, as the pairs were met
    std::vector<TriggerEvent> events;    // waiting for dispatch
    std::vector<TriggerEvent> dispatching;
    btManifoldArray manifoldScratch;

    // Pointer picking.
    bool pressActive = false;
    int pressFinger = -1;
    Ref<Collider> pressed;

    // --- membership
    int AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    int AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    // --- syncing (PhysicsSync.cpp)
    void Sync(float dt);
    int FindBody(const Node& node) const;
    void Build(int slot);
    void Unbuild(int slot);
    void AddRayEntry(int slot, const btCollisionObject* object);
    void RemoveRayEntry(ColliderRecord& r);
    void RebuildCompound(BodyRecord& b);
    void ApplyBodySettings(BodyRecord& b, float dt);
    void PlaceStandalone(ColliderRecord& r);
    btTransform ChildLocal(const ColliderRecord& r, const BodyRecord& b) const;
    void TeleportBody(BodyRecord& b, const glm::vec3& p, const glm::quat& q, bool keepKinematicSweep);
    void Step(float dt);
    void WriteBack();
    void Interpolate(float alpha);
    void RefreshAttachedVersions(BodyRecord& b);
    void AddToWorld(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    bool ReserveProxy();  // false (and an error logged once) when the broadphase is full

    // --- pairs and triggers (TriggerEvents.cpp)
    void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
    // Layers out of range count as the nearest one.
    bool LayersMeet(int a, int b) const {
        return (owner.CollisionMask(std::clamp(a, 0, kLayerCount - 1)) >> std::clamp(b, 0, kLayerCount - 1)) &
               1u;
    }
    int ResolveCollider(const btCollisionObject* o, int childIndex) const;
    void FilterCompoundPoints(btBroadphasePair& pair);
    void TouchTriggers(const btCollisionObject* o0, const btCollisionObject* o1);
    void CollectTriggers();
    void DropPairs(int slot);
    void DispatchTriggers();
    void SendTrigger(Collider& self, Collider& other, bool enter);

    // --- queries (Queries.cpp)
    bool WorldShape(const ColliderRecord& r, ShapeDesc& out) const;
    ShapePose WorldPose(const ColliderRecord& r) const;  // of a built collider
    const btBroadphaseProxy* RayBox(const ColliderRecord& r) const;
    bool RaycastInternal(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         const RayFilter& filter, RaycastHit& hit) const;

    // --- pointer picking (PointerPicking.cpp)
    void ProcessPointer();
    Collider* Pick(glm::vec2 pixel);

    // --- vehicles and other actions on a body
    static int SlotOf(const Rigidbody& b) { return b.slot_; }  // -1 while out of the world
    btRigidBody* BulletBody(int bodySlot) const;
    void AttachAction(int bodySlot, btActionInterface* action);
    void DetachAction(int bodySlot, btActionInterface* action);
};

// Conversions.
inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline ShapePose PoseOf(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    ShapePose p;
    p.centre = ToGlm(t.getOrigin());
    for (int j = 0; j < 3; ++j) p.axes[j] = glm::vec3(m[0][j], m[1][j], m[2][j]);
    return p;
}

}  // namespace zd
