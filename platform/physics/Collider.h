#pragma once
// Colliders: the shapes that take part in physics. A collider belongs to the
// nearest rigid body on its node or above it (`attachedRigidbody`); without
// one it is static. A trigger collider (`isTrigger`) pushes nothing and
// reports enter and exit instead. A collider is in the world while it is
// enabled on a node active in the hierarchy; moving or re-parenting its node,
// or changing its settings, takes effect before the next step or query.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace zd {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    enum class Shape { Box, Sphere, Capsule, Box2D };

    // Settings, in declared order (shape settings follow in each subclass).
    bool isTrigger = false;  // reports overlaps instead of colliding; default false

    virtual Shape shape() const = 0;

    // The rigid body that moves this collider, or null for a static one.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (empty at its node's position when not in the world).
    Bounds bounds() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    glm::vec3 ClosestPoint(glm::vec3 position) const;
    // A ray against this collider only; misses when the origin is inside.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    PhysicsWorld& world() const;
    // Registration order in the world; orders trigger calls. 0 while not in the world.
    std::uint64_t sequence() const { return sequence_; }

  protected:
    void VisitCollider(Fields& f) { f.Field("isTrigger", isTrigger); }
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    int slot_ = -1;  // record index in the world while registered
    std::uint64_t sequence_ = 0;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class BoxCollider : public Collider {
    ZD_COMPONENT(BoxCollider)
  public:
    glm::vec3 center{0.0f};  // local offset of the box centre, node units; default 0
    glm::vec3 size{1.0f};    // local edge lengths, node units, > 0; default 1

    Shape shape() const override { return Shape::Box; }
    void Visit(Fields& f) override;
};

class SphereCollider : public Collider {
    ZD_COMPONENT(SphereCollider)
  public:
    glm::vec3 center{0.0f};  // local offset of the sphere centre, node units; default 0
    float radius = 0.5f;     // node units, > 0, scaled by the largest axis scale; default 0.5

    Shape shape() const override { return Shape::Sphere; }
    void Visit(Fields& f) override;
};

class CapsuleCollider : public Collider {
    ZD_COMPONENT(CapsuleCollider)
  public:
    glm::vec3 center{0.0f};                            // local offset of the capsule centre; default 0
    float radius = 0.5f;                               // node units, > 0; default 0.5
    float height = 2.0f;                               // end to end along the axis, caps included; default 2
    CapsuleDirection direction = CapsuleDirection::Y;  // local axis of the capsule; default Y

    Shape shape() const override { return Shape::Capsule; }
    void Visit(Fields& f) override;
};

// A flat press target in the node's local x-y plane, for screen-facing
// buttons and sprites. It takes no part in the simulation; pointer picking
// tests it on the screen, against its node's rectangle as the main camera
// sees it.
class BoxCollider2D : public Collider {
    ZD_COMPONENT(BoxCollider2D)
  public:
    glm::vec2 offset{0.0f};  // local offset of the rectangle centre, node units; default 0
    glm::vec2 size{1.0f};    // local width and height, node units, > 0; default 1

    Shape shape() const override { return Shape::Box2D; }
    void Visit(Fields& f) override;
};

}  // namespace zd
