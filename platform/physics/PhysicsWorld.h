#pragma once
// The physics world of one engine (`engine.Get<PhysicsWorld>()`), on Bullet.
// It joins the frame as an engine system: at every fixed step it pushes moved
// nodes and changed settings to Bullet, steps the simulation, writes the
// rigid bodies' poses back to their nodes and collects trigger overlaps; after
// the step it calls OnVolumeEnter / OnVolumeExit; at the input step it
// turns a pointer press and release over a collider into OnPointerDown and
// OnPointerRelease.
//
// Layers come from each collider's node; the collision matrix says which
// layer pairs meet (all pairs by default). Layer names for masks are kept
// here (the project settings fill them).
//
// Triggers: a trigger collider and another collider that start or stop
// overlapping, at least one of them with a rigid body (kinematic counts),
// give enter or exit on both sides' behaviours and on the behaviours of each
// side's rigid body node when that is another node. Calls are made after the
// step, exits before enters, each in the order the pairs first met (pairs
// that meet in the same step: by the order their colliders joined the world).
// Behaviours that are disabled, on an active node, are called too. A
// collider that leaves the world while overlapping (disabled, node
// deactivated, destroyed) drops its pairs without exit calls on either side;
// coming back while overlapping gives a fresh enter. Pools park pieces by
// deactivating them, so a parked traffic car scores no pass.
//
// Rigid bodies never sleep, and Bullet is stepped once per fixed step with
// the fixed step's length, so the same inputs give the same run bit for bit.
//
// Queries see every node move made before them (transforms are synced on
// demand), so a ray cast right after moving a node finds it at its new place.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/EngineExtension.h"
#include "platform/core/EngineSystem.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace zd {

class Collider;
class Engine;
class Node;
class Rigidbody;
struct PhysicsWorldImpl;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kAllLayers = ~0;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld final : public EngineExtension, public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return engine_; }

    // --- settings
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);  // m/s^2; default (0, -9.81, 0)
    bool queriesHitTriggers = true;       // ray casts and picking report trigger colliders

    // --- layers
    // Whether colliders on layers a and b collide and report triggers (symmetric).
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    // The layers that meet `layer`, as a mask (its row of the matrix; 0 for a layer out of range).
    std::uint32_t CollisionMask(int layer) const {
        return layer >= 0 && layer < kLayerCount ? layerMatrix_[static_cast<std::size_t>(layer)] : 0u;
    }
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }
    void SetLayerName(int index, std::string name);
    std::string_view LayerToName(int index) const;
    int NameToLayer(std::string_view name) const;  // -1 when no layer has that name

    // --- queries (they sync moved nodes first)
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                 RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, int layerMask = kAllLayers);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                 int layerMask = kAllLayers);
    // The point of `collider` nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& point, const Collider& collider);
    // Pushes node moves and setting changes to Bullet now.
    void SyncTransforms();

    // --- pointer picking (through the main camera)
    // The collider under a screen pixel (origin bottom-left), or null: 2D
    // press targets first (nearest the camera), then the nearest 3D collider.
    Collider* PickAt(glm::vec2 pixel);

    // --- counters for tests and benchmarks
    int colliderCount() const;
    int bodyCount() const;
    int overlappingPairCount() const;  // trigger pairs overlapping after the latest step

    // --- engine system hooks
    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    void ProcessInput() override;
    void NodeFreed(Node& node) override;

    // --- the components' part
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    PhysicsWorldImpl& impl() { return *impl_; }
    const PhysicsWorldImpl& impl() const { return *impl_; }

  private:
    Engine& engine_;
    std::unique_ptr<PhysicsWorldImpl> impl_;
    std::array<std::uint32_t, kLayerCount> layerMatrix_{};  // bit b of row a: layers a and b meet
    std::array<std::string, kLayerCount> layerNames_{};
};

}  // namespace zd
