// A browser's device motion and orientation as the engine's acceleration:
// the phone's scaling (g, gravity's pull), the screen's axes in every
// orientation, and the mapper preferring a held tilt key over the device.

#include <cmath>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/desktop/DeviceTilt.h"
#include "platform/desktop/InputMapper.h"

namespace zd {
namespace {

void ExpectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Each case is one pose of the phone, told both ways a browser tells it.
TEST(DeviceTilt, MotionAndOrientationAgreeOnEveryPoseAndScreenAngle) {
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
    struct Case {
        const char* what;
        glm::vec3 includingGravity;  // m/s², the device's axes
        float beta, gamma;           // degrees
        int screenAngle;
        glm::vec3 engine;  // g, the screen's axes
    };
    const float g = kStandardGravity;
    const Case cases[] = {
        {"face up on a table", {0, 0, g}, 0, 0, 0, {0, 0, -1}},
        {"upright, facing the player", {0, g, 0}, 90, 0, 0, {0, -1, 0}},
        {"face up, right edge 30 degrees down", {-g * s30, 0, g * c30}, 0, 30, 0, {s30, 0, -c30}},
        {"face up, left edge 30 degrees down", {g * s30, 0, g * c30}, 0, -30, 0, {-s30, 0, -c30}},
        // Landscape with the phone's top to the left (angle 90): the screen's
        // right is the phone's bottom, so its bottom edge going down (its top
        // edge up: beta grows) is a tilt to the right.
        {"landscape, 90: screen's right edge down", {0, g * s30, g * c30}, 30, 0, 90, {s30, 0, -c30}},
        {"landscape, 270: screen's right edge down", {0, -g * s30, g * c30}, -30, 0, 270, {s30, 0, -c30}},
        {"upside down portrait: screen's right edge down",
         {g * s30, 0, g * c30},
         0,
         -30,
         180,
         {s30, 0, -c30}},
        {"an angle of -90 is 270", {0, -g * s30, g * c30}, -30, 0, -90, {s30, 0, -c30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(AccelerationFromMotion(c.includingGravity, c.screenAngle), c.engine);
        ExpectNear(AccelerationFromOrientation(c.beta, c.gamma, c.screenAngle), c.engine);
    }
}

TEST(DeviceTilt, AnOrientationAlwaysGivesOneG) {
    for (float beta = -180.0f; beta < 180.0f; beta += 37.0f)
        for (float gamma = -90.0f; gamma < 90.0f; gamma += 23.0f)
            EXPECT_NEAR(glm::length(AccelerationFromOrientation(beta, gamma, 90)), 1.0f, 1e-5f);
}

TEST(DeviceTilt, TheDeviceSteersUnlessATiltKeyIsHeldOrComingBack) {
    Engine engine(test::EngineBuilder().Options());
    InputMapper mapper(engine, KeyTiltSettings{0.5f, 2.5f, 4.0f});
    auto frame = [&](Uint32 type, float seconds) {
        mapper.BeginEvents();
        if (type) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = SDL_SCANCODE_LEFT;
            mapper.Handle(e);
        }
        mapper.EndEvents(seconds);
        return engine.input().acceleration();
    };
    // The engine also tells whether what it reads is the device's own.
    const Input& input = engine.input();
    EXPECT_FLOAT_EQ(frame(0, 0.1f).x, 0.0f) << "no device yet: level";
    EXPECT_FALSE(input.accelerationFromDevice());
    const glm::vec3 device = AccelerationFromOrientation(0, 20, 0);
    mapper.SetDeviceAcceleration(device);
    ExpectNear(frame(0, 0.1f), device);
    EXPECT_TRUE(input.accelerationFromDevice());
    EXPECT_NEAR(frame(SDL_KEYDOWN, 0.1f).x, -0.25f, 1e-5f) << "a held key wins";
    EXPECT_FALSE(input.accelerationFromDevice());
    EXPECT_LT(frame(SDL_KEYUP, 0.01f).x, 0.0f) << "and eases back first";
    EXPECT_FALSE(input.accelerationFromDevice());
    ExpectNear(frame(0, 1.0f), device);
    EXPECT_TRUE(input.accelerationFromDevice());
}

}  // namespace
}  // namespace zd
