#pragma once
// Exact queries on collider shapes placed in the world: ray hits, the
// nearest point, the world box, and whether two shapes overlap. Bullet's own ray test works on shapes
// with rounded margins; these are exact, so a ray straight down onto a box
// finds its top face, and a ray from inside a shape misses it.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Bounds.h"

namespace zd {

struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 position{0.0f};                    // world centre
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world orientation
    glm::vec3 halfExtents{0.5f};                 // box, world units
    float radius = 0.5f;                         // sphere and capsule, world units
    float halfHeight = 0.0f;                     // capsule: half the length of its middle segment
    int axis = 1;                                // capsule axis in the shape's frame (0 x, 1 y, 2 z)
};

glm::vec3 ClosestPointOnShape(const ShapeDesc& s, const glm::vec3& point);

Bounds ShapeBounds(const ShapeDesc& s);

// Radius of a sphere about the centre that holds the whole shape.
float ShapeReach(const ShapeDesc& s);

// Where a shape is, as the physics world keeps it: its centre and its axes
// (the columns: the shape's own x, y and z in the world, unit length).
struct ShapePose {
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};
};

// The nearest entry of the ray (unit direction) into the shape within
// maxDistance; false when the origin is inside or the ray misses. The first
// takes the shape's pose from the ShapeDesc, the second from `pose`.
bool RayShape(const ShapeDesc& s, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              float& distance, glm::vec3& normal);
bool RayShape(const ShapeDesc& s, const ShapePose& pose, const glm::vec3& origin, const glm::vec3& direction,
              float maxDistance, float& distance, glm::vec3& normal);

// Whether the two shapes share inner points; shapes that only touch do not
// overlap. Only the kind and size of each ShapeDesc are read: the poses
// are given beside them.
bool ShapesOverlap(const ShapeDesc& a, const ShapePose& pa, const ShapeDesc& b, const ShapePose& pb);

}  // namespace zd
