#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/SmoothDamp.h"
#include "platform/math/Vector.h"

namespace zd::test {
namespace {

// Eased from rest each step, the gap shrinks by the same factor every step
// and never changes side; the carried velocity brings it in faster; a zero
// smoothing time all but lands at once; no time leaves it; maxSpeed caps a step.
TEST(SmoothDamp, ApproachesWithoutPassingTheTarget) {
    const glm::vec3 target{10.0f, 0.0f, 0.0f};
    glm::vec3 at{0.0f};
    float previousGap = 10.0f;
    float previousRatio = 0.0f;
    for (int i = 0; i < 300; ++i) {
        glm::vec3 v(0.0f);
        at = SmoothDamp(at, target, v, 0.1f, 1.0f / 60.0f);
        const float gap = target.x - at.x;
        ASSERT_GE(gap, 0.0f) << "step " << i;
        if (i > 0 && gap > 0.05f) {
            EXPECT_NEAR(gap / previousGap, previousRatio, 1e-4f) << "step " << i;
        }
        previousRatio = gap / previousGap;
        previousGap = gap;
    }
    EXPECT_TRUE(VecNear(at, target, 1e-3));
    EXPECT_GT(previousRatio, 0.9f);  // a tenth of a second to settle takes many frames of 1/60 s

    glm::vec3 carried{0.0f};
    glm::vec3 fromRest{0.0f};
    glm::vec3 velocity{0.0f};
    for (int i = 0; i < 10; ++i) {
        carried = SmoothDamp(carried, target, velocity, 0.1f, 1.0f / 60.0f);
        glm::vec3 v(0.0f);
        fromRest = SmoothDamp(fromRest, target, v, 0.1f, 1.0f / 60.0f);
    }
    EXPECT_GT(carried.x, fromRest.x);
    EXPECT_LE(carried.x, target.x);

    glm::vec3 v(0.0f);
    EXPECT_TRUE(VecNear(SmoothDamp(glm::vec3(0.0f), target, v, 0.0f, 1.0f / 60.0f), target, 1e-3));
    v = glm::vec3(0.0f);
    EXPECT_EQ(SmoothDamp(glm::vec3(1.0f), target, v, 0.5f, 0.0f), glm::vec3(1.0f));
    v = glm::vec3(0.0f);
    const glm::vec3 capped = SmoothDamp(glm::vec3(0.0f), glm::vec3(1000.0f, 0.0f, 0.0f), v, 1.0f, 1.0f, 2.0f);
    EXPECT_LE(capped.x, 2.0f + 1e-4f);

    float x = 0.0f, fv = 0.0f;
    for (int i = 0; i < 200; ++i) x = SmoothDamp(x, -4.0f, fv, 0.2f, 1.0f / 60.0f);
    EXPECT_NEAR(x, -4.0f, 1e-3f);
    EXPECT_GE(x, -4.0f);
}

}  // namespace
}  // namespace zd::test
