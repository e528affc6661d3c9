#pragma once
// What a ray cast reports about the nearest collider it met.

#include <glm/vec3.hpp>

namespace zd {

class Collider;
class Node;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};         // world point where the ray met the surface
    glm::vec3 normal{0.0f};        // unit surface normal at that point, facing the ray
    float distance = 0.0f;         // world units from the ray's origin to the point
    Collider* collider = nullptr;  // valid until the end of the frame

    Node* transform() const;       // the collider's node
    Rigidbody* rigidbody() const;  // the collider's attached rigid body, or null
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // PhysicsWorld::queriesHitTriggers decides
    Ignore,
    Collide,
};

}  // namespace zd
