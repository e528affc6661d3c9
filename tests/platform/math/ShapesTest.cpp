/*
 * Checks the edge rules of the 2D and 3D shape types with small hand-worked numbers. Rect leaves
 * out its max edges and needs real overlap, while Bounds counts its faces as inside for both
 * points and boxes. The Ray test covers direction scaling.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "tests/platform/math/MathTestUtil.h"

namespace zd {
namespace {

struct RectPointCase {
    glm::vec2 point;
    bool inside;
};

TEST(Rect, ContainsIsHalfOpen) {
    const Rect r{1, 2, 4, 3};
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 5.0f);
    EXPECT_EQ(r.center(), glm::vec2(3, 3.5f));
    // The min edges x = 1 and y = 2 are inside and the max edges at 5 are outside, so rectangles
    // laid side by side never both claim a point.
    const RectPointCase cases[] = {
        {{1, 2}, true},       {{4.999f, 4.999f}, true}, {{5, 3}, false}, {{3, 5}, false},
        {{0.999f, 3}, false}, {{3, 1.999f}, false},     {{3, 3}, true},
    };
    for (const RectPointCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.point));
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
    // A negative width gives an empty rectangle: x = -1 lies between 0 and -2 but is still
    // outside.
    EXPECT_FALSE((Rect{0, 0, -2, 2}).Contains({-1, 1}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r = Rect::MinMaxRect(0, 0, 2, 2);
    EXPECT_EQ(r, (Rect{0, 0, 2, 2}));
    EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
    EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 1, 1}));  // contained
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));       // touching edge
    EXPECT_FALSE(r.Overlaps({3, 3, 1, 1}));
}

TEST(Bounds, EncapsulateGrowsToFit) {
    Bounds b = Bounds::FromCenterSize({1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(b.min(), glm::vec3(0));
    EXPECT_EQ(b.max(), glm::vec3(2));
    // Only the sides the point passes may move: min x drops from 0 to -2 and max z rises from 2 to
    // 5.
    b.Encapsulate(glm::vec3(-2, 1, 5));
    EXPECT_EQ(b.min(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(b.max(), glm::vec3(2, 2, 5));
    b.Encapsulate(glm::vec3(0, 1, 1));  // inside: unchanged
    EXPECT_EQ(b.size(), glm::vec3(4, 2, 5));
    b.Encapsulate(Bounds::FromMinMax({0, -3, 0}, {1, 0, 1}));
    EXPECT_EQ(b.min(), glm::vec3(-2, -3, 0));
    EXPECT_EQ(b.max(), glm::vec3(2, 2, 5));
}

TEST(Bounds, ContainsAndIntersectsIncludeFaces) {
    const Bounds b = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({2, 2, 2}));
    EXPECT_TRUE(b.Contains({0, 1, 1}));
    EXPECT_FALSE(b.Contains({2.001f, 1, 1}));
    EXPECT_FALSE(b.Contains({1, -0.001f, 1}));

    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({2, 0, 0}, {3, 1, 1})));  // shared face
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({-1, -1, -1}, {5, 5, 5})));
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({0, 0, 2.5f}, {1, 1, 3})));
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({3, 3, 3}, {4, 4, 4})));
    // Each axis is clamped on its own: 5 becomes 2, 1 stays, -1 becomes 0.
    EXPECT_EQ(b.ClosestPoint({5, 1, -1}), glm::vec3(2, 1, 0));
}

TEST(Ray, DirectionIsNormalised) {
    const Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_TRUE(test::VecNear(ray.direction, {0, 0, 1}));
    // Distance counts along the unit direction, so z is 3 + 2 = 5; the raw direction would give
    // 13.
    EXPECT_TRUE(test::VecNear(ray.GetPoint(2), {1, 2, 5}));
}

}  // namespace
}  // namespace zd
