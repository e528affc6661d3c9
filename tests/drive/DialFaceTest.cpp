// The dashboard's dials in every race scene: a needle turned over its whole
// sweep stays clear of its scale's numbers and of the readouts, and its tip
// runs along the face's ticks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFileFixture.h"
#include "TestEngine.h"
#include "drive/DriveSetup.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/data/AssetSource.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/ui/Text.h"

namespace {

// Prepares an engine able to load the race scenes from their files. The engine, the log and the
// lookups by scene path come from the base fixture.
class DialFace : public zd::test::SceneFileFixture {
  protected:
    void SetUp() override {
        engine = zd::test::EngineBuilder().Log(log).Seed(3u).Online().Social().Make();
        // The size is set before any scene is loaded, so the rectangles measured later belong to a
        // 1280 by 720 screen.
        engine->application().screenWidth = 1280;
        engine->application().screenHeight = 720;
        // A fatal failure in SetUp keeps the test body from running on an engine that was not
        // prepared.
        ASSERT_TRUE(PrepareDriveEngine(*engine, zd::DefaultAssetsFolder())) << Logged();
        engine->Get<zd::Advertising>().SetNetwork(std::make_unique<zd::ScriptedAdNetwork>());
    }
};

// Whether the segment a-b passes through the rectangle (sampled finely).
bool Crosses(glm::vec2 a, glm::vec2 b, const zd::Rect& r) {
    // Checks 201 points, both ends included. A needle 100 pixels long is thus tested every half
    // pixel.
    for (int i = 0; i <= 200; ++i)
        if (r.Contains(a + (b - a) * (static_cast<float>(i) / 200.0f))) return true;
    return false;
}

TEST_F(DialFace, NeedlesSweepTheirTicksWithoutCrossingANumber) {
    for (const char* race : {"RaceCar2", "RaceCar3", "RaceCar4", "RaceCar5", "RaceCar6"}) {
        SCOPED_TRACE(race);
        // A fatal failure inside Load returns only from Load itself; this wrapper makes it end the
        // test too.
        ASSERT_NO_FATAL_FAILURE(Load(race));
        engine->Tick();
        auto* car = engine->FindComponent<zd::VehicleController>();
        ASSERT_NE(car, nullptr);
        struct Gauge {
            const char *needle, *dial, *readout;
        };
        for (const Gauge& g :
             {Gauge{"Canvas/Dashboard/SpeedNeedle", "Canvas/Dashboard/SpeedDial",
                    "Canvas/Dashboard/SpeedLabel"},
              Gauge{"Canvas/Dashboard/RpmNeedle", "Canvas/Dashboard/RpmDial", "Canvas/Dashboard/RpmLabel"}}) {
            SCOPED_TRACE(g.needle);
            const zd::Rect needle = ScreenRect(g.needle);
            const zd::Rect dial = ScreenRect(g.dial);
            // The needle's rectangle is taken as upright, so the middle of its lower edge is the
            // turning point and its height is the length out to the tip.
            const glm::vec2 pivot{needle.center().x, needle.yMin()};
            ASSERT_LT(glm::length(pivot - dial.center()), 1.0f) << "the needle turns about the dial's centre";
            // The face's ticks lie between 68 and 89 of its 128 pixels of radius.
            const float tip = needle.height, face = dial.width / 2.0f;
            // The limits scale with the dial. On one 256 pixels wide, face is 128 and the tip must
            // lie above 68 and at most at 89.
            EXPECT_GT(tip, face * 68.0f / 128.0f);
            EXPECT_LE(tip, face * 89.0f / 128.0f);
            std::vector<zd::Rect> clear;
            std::vector<zd::Text*> texts;
            At(g.dial)->GetComponentsInChildren(texts);
            ASSERT_GE(texts.size(), 9u) << "the scale's numbers and its unit";
            for (zd::Text* t : texts)
                clear.push_back(t->node().GetComponent<zd::RectTransform>()->screenRect());
            // The readouts join the scale's texts as places the needle must not touch.
            clear.push_back(ScreenRect(g.readout));
            clear.push_back(ScreenRect("Canvas/Dashboard/GearLabel"));
            // Tests 49 evenly spaced angles, with both ends of the sweep among them.
            for (int i = 0; i <= 48; ++i) {
                const float t = static_cast<float>(i) / 48.0f;
                const float degrees =
                    car->needleZeroAngle + (car->needleFullAngle - car->needleZeroAngle) * t;
                const float a = glm::radians(degrees);
                // Angles run counter-clockwise from straight up: 0 degrees points to (0, 1) and 90
                // degrees to (-1, 0), on the left.
                const glm::vec2 end = pivot + tip * glm::vec2(-std::sin(a), std::cos(a));
                for (std::size_t k = 0; k < clear.size(); ++k)
                    EXPECT_FALSE(Crosses(pivot, end, clear[k]))
                        << "at " << degrees << " degrees, label " << k;
            }
        }
    }
    EXPECT_EQ(Problems(), 0u) << Logged();
}

}  // namespace
