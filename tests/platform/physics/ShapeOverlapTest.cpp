/*
 * Tests ShapesOverlap on bare shapes and poses, with no engine or world. Small helpers build a
 * shape and At places it; a table then lists pairs lying just inside or just outside their
 * boundary. One loop runs the whole table and asks about each pair in both orders.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/physics/ShapeQueries.h"

namespace zd::test {
namespace {

struct Placed {
    ShapeDesc shape;
    ShapePose pose;
};

// Angles are in degrees and become a rotation matrix, since the pose holds a matrix and not a
// quaternion.
Placed At(ShapeDesc shape, glm::vec3 centre, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    return {shape, {centre, glm::mat3_cast(Euler(eulerDegrees))}};
}

// Takes half sizes, so the unit box below is 2 wide and two of them meet at a centre distance of
// 2.
ShapeDesc Box(glm::vec3 half) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.halfExtents = half;
    return s;
}
ShapeDesc Sphere(float radius) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.radius = radius;
    return s;
}
ShapeDesc Capsule(float radius, float halfHeight, int axis) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.radius = radius;
    s.halfHeight = halfHeight;
    s.axis = axis;
    return s;
}

struct Case {
    std::string name;
    Placed a;
    Placed b;
    bool overlap;
};

// Each pair just inside and just outside its boundary, with the features that
// a test of faces or end points alone would get wrong.
TEST(ShapeOverlap, PairsOfEveryKind) {
    const ShapeDesc unit = Box(glm::vec3(1.0f));
    // A unit box turned 45 degrees reaches 1.414 along x, so the two edge cases sit 0.05 either
    // side of 2.828.
    const float r2 = std::sqrt(2.0f);
    // Capsule across the box's edge at x = y = 1, `gap` beyond it; its end points are far from the box.
    auto acrossEdge = [&](float gap, float radius) {
        const glm::vec3 out = glm::vec3(1, 1, 0) / r2;
        // The -45 degree turn lays the capsule at right angles to `out`, so its middle is the
        // nearest part, exactly `gap` from the edge. At gap 0.3, radius 0.35 overlaps and 0.25
        // does not.
        return At(Capsule(radius, 2.0f, 0), glm::vec3(1, 1, 0) + out * gap, {0, 0, -45});
    };
    // Exact touching counts as no overlap. The sphere off a corner is 0.3 away on each axis, less
    // than its radius, yet 0.3 * sqrt(3) = 0.52 away in a straight line, so testing axis by axis
    // would wrongly report a hit.
    const Case cases[] = {
        {"boxes face to face", At(unit, {0, 0, 0}), At(unit, {1.99f, 0, 0}), true},
        {"boxes apart", At(unit, {0, 0, 0}), At(unit, {2.01f, 0, 0}), false},
        {"boxes touching", At(unit, {0, 0, 0}), At(unit, {2.0f, 0, 0}), false},
        // Edge against edge: only the cross product of the two edges separates them.
        {"edges apart", At(unit, {0, 0, 0}, {0, 0, 45}), At(unit, {2 * r2 + 0.05f, 0, 0}, {0, 45, 0}), false},
        {"edges crossing", At(unit, {0, 0, 0}, {0, 0, 45}), At(unit, {2 * r2 - 0.05f, 0, 0}, {0, 45, 0}),
         true},
        {"sphere at a face", At(unit, {0, 0, 0}), At(Sphere(0.5f), {1.4f, 0, 0}), true},
        {"sphere off a corner", At(unit, {0, 0, 0}), At(Sphere(0.5f), glm::vec3(1.3f)), false},
        {"sphere inside", At(unit, {0, 0, 0}), At(Sphere(0.1f), {0.5f, 0, 0}), true},
        {"capsule beside a face", At(unit, {0, 0, 0}), At(Capsule(0.25f, 1.0f, 1), {1.2f, 0, 0}), true},
        {"capsule across an edge, near", At(unit, {0, 0, 0}), acrossEdge(0.3f, 0.35f), true},
        {"capsule across an edge, far", At(unit, {0, 0, 0}), acrossEdge(0.3f, 0.25f), false},
        {"capsule end over a face", At(unit, {0, 0, 0}), At(Capsule(0.25f, 1.0f, 1), {0.5f, 2.2f, 0}), true},
        {"capsule end above a face", At(unit, {0, 0, 0}), At(Capsule(0.25f, 1.0f, 1), {0.5f, 2.3f, 0}),
         false},
        {"spheres", At(Sphere(0.5f), {0, 0, 0}), At(Sphere(0.5f), {0.99f, 0, 0}), true},
        {"spheres touching", At(Sphere(0.5f), {0, 0, 0}), At(Sphere(0.5f), {1.0f, 0, 0}), false},
        {"sphere by a capsule's side", At(Capsule(0.5f, 1.0f, 0), {0, 0, 0}),
         At(Sphere(0.5f), {0.5f, 0.9f, 0}), true},
        {"sphere by a capsule's end", At(Capsule(0.5f, 1.0f, 0), {0, 0, 0}),
         At(Sphere(0.5f), {1.5f, 0.9f, 0}), false},
        {"capsules crossing", At(Capsule(0.5f, 1.0f, 0), {0, 0, 0}), At(Capsule(0.5f, 1.0f, 2), {0, 0.9f, 0}),
         true},
        {"capsules crossing apart", At(Capsule(0.5f, 1.0f, 0), {0, 0, 0}),
         At(Capsule(0.5f, 1.0f, 2), {0, 1.1f, 0}), false},
        {"capsules in line", At(Capsule(0.5f, 1.0f, 0), {0, 0, 0}),
         At(Capsule(0.5f, 1.0f, 0), {2.5f, 0.5f, 0}), true},
        {"capsules in line apart", At(Capsule(0.5f, 1.0f, 0), {0, 0, 0}),
         At(Capsule(0.5f, 1.0f, 0), {3.5f, 0.5f, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapesOverlap(c.a.shape, c.a.pose, c.b.shape, c.b.pose), c.overlap);
        // Swapping the arguments must not change the answer, which matters most for pairs of
        // different kinds.
        EXPECT_EQ(ShapesOverlap(c.b.shape, c.b.pose, c.a.shape, c.a.pose), c.overlap);
    }
}

}  // namespace
}  // namespace zd::test
