/*
 * Wraps a seeded engine for the tests to drive, and adds comparisons with a tolerance for
 * positions and rotations.
 */
#pragma once
// A deterministic engine with a captured log, for the track object tests.

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace track_test {

struct TestEngine {
    zd::CapturedLog* log = nullptr;
    std::unique_ptr<zd::Engine> engine;

    // The fixed default seed makes runs repeat; a test that needs other random draws passes its
    // own.
    explicit TestEngine(std::uint32_t seed = 1) {
        engine = zd::test::EngineBuilder().Log(log).Seed(seed).Make();
    }
    // Lets a test call the engine straight through the wrapper, as in e->Tick().
    zd::Engine* operator->() const { return engine.get(); }
};

// Checks each axis by itself, so a failure shows which ones are off.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const char* what) {
    EXPECT_LT(zd::Angle(actual, expected), 0.05f) << what;
}

}  // namespace track_test
