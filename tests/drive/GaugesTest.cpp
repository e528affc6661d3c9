// The dashboard: fed by the player car's vehicle every frame, its needles
// found by tag and turned by the car, its labels showing the values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CockpitFixture.h"
#include "drive/DashboardGauges.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Vehicle.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/presentation/ui/Text.h"

namespace cockpit_test {
namespace {

// Puts a vehicle controller on the fixture's car and a dashboard on a node of its own, and links
// the two nowhere by hand. MakeCar() comes first because the controller is added to the car it
// makes.
struct GaugeScene : CockpitScene {
    zd::VehicleController* vehicle = nullptr;
    DashboardGauges* gauges = nullptr;

    GaugeScene() {
        MakeCar();
        vehicle = car->AddComponent<zd::VehicleController>();
        gauges = engine->CreateNode("Dashboard")->AddComponent<DashboardGauges>();
    }
    // The default tag keeps a needle out of the dashboard's search by tag; a test that wants it
    // found passes "rpm" or "kmh".
    zd::Node* Needle(const char* name, const char* tag = "Untagged") {
        zd::Node* n = engine->CreateNode(name);
        n->tag = tag;
        n->AddComponent<zd::RectTransform>();
        return n;
    }
    zd::Text* Label(const char* name) { return engine->CreateNode(name)->AddComponent<zd::Text>(); }
    // Folds the angle into the signed half turn, so a needle turned 60 degrees clockwise reads -60
    // rather than 300.
    static float NeedleAngle(const zd::Node* n) {
        return zd::DeltaAngle(0.0f, zd::EulerAngles(n->localRotation()).z);
    }
};

TEST(DashboardGauges, ShowsWhatTheCarWritesEveryFrame) {
    GaugeScene s;
    s.gauges->RPMLabel = s.Label("Rpm");
    s.gauges->KMHLabel = s.Label("Kmh");
    s.gauges->GearLabel = s.Label("Gear");
    s.carVelocity = {0.0f, 0.0f, 12.5f};
    s.Run(0.5);
    EXPECT_EQ(s.gauges->RPM, s.vehicle->rpm());
    EXPECT_EQ(s.gauges->KMH, s.vehicle->kmh());
    // The dashboard keeps the gear as a float while the vehicle reports an int, hence the cast.
    EXPECT_EQ(s.gauges->Gear, static_cast<float>(s.vehicle->gear()));
    EXPECT_NEAR(s.gauges->KMH, 45.0f, 0.5f);  // 12.5 units per second
    EXPECT_EQ(s.gauges->RPMLabel->text, std::to_string(zd::RoundToInt(s.vehicle->rpm())));
    EXPECT_EQ(s.gauges->KMHLabel->text, std::to_string(zd::RoundToInt(s.vehicle->kmh())));
    EXPECT_EQ(s.gauges->GearLabel->text, std::to_string(s.vehicle->gear()));

    s.carVelocity = {0.0f, 0.0f, 25.0f};
    // One frame at 60 per second: 25 units per second times 3.6 is 90 km/h, and a smoothed display
    // would still lag behind that.
    s.Run(1.0 / 60.0);
    EXPECT_NEAR(s.gauges->KMH, 90.0f, 0.5f);  // follows without delay
}

TEST(DashboardGauges, LabelsRoundTheValuesAndNameReverseAndNeutral) {
    GaugeScene s;
    s.gauges->RPMLabel = s.Label("Rpm");
    s.gauges->KMHLabel = s.Label("Kmh");
    s.gauges->GearLabel = s.Label("Gear");
    const struct {
        float rpm, kmh;
        int gear;
        const char *rpmText, *kmhText, *gearText;
    } cases[] = {
        {2345.6f, 87.4f, 3, "2346", "87", "3"},
        {900.0f, 0.2f, -1, "900", "0", "R"},
        {7000.0f, 251.5f, 6, "7000", "252", "6"},
        {0.0f, 0.0f, 0, "0", "0", "N"},
    };
    for (const auto& c : cases) {
        // Called directly with no frame run in between, so the vehicle cannot overwrite the values
        // before they are checked.
        s.gauges->SetDashboard(c.rpm, c.kmh, c.gear);
        EXPECT_EQ(s.gauges->RPMLabel->text, c.rpmText);
        EXPECT_EQ(s.gauges->KMHLabel->text, c.kmhText);
        EXPECT_EQ(s.gauges->GearLabel->text, c.gearText);
        // The field keeps the number even where the label shows a letter: -1 stays -1 under "R".
        EXPECT_EQ(s.gauges->Gear, static_cast<float>(c.gear));
    }
}

TEST(DashboardGauges, FindsTheTaggedNeedlesAfter0point1SecondsAndTheCarTurnsThem) {
    GaugeScene s;
    zd::Node* rpmNeedle = s.Needle("RpmNeedle", "rpm");
    zd::Node* kmhNeedle = s.Needle("KmhNeedle", "kmh");
    s.carVelocity = {0.0f, 0.0f, 20.0f};
    // Four frames are about 0.067 s, short of the search at 0.1 s; the four after them bring it to
    // about 0.133 s.
    s.Run(4.0 / 60.0);
    EXPECT_FALSE(s.gauges->RPMNeedle1);
    EXPECT_FALSE(s.gauges->KMHNeedle1);
    EXPECT_EQ(GaugeScene::NeedleAngle(kmhNeedle), 0.0f);
    s.Run(4.0 / 60.0);
    EXPECT_EQ(s.gauges->RPMNeedle1.get(), rpmNeedle);
    EXPECT_EQ(s.gauges->KMHNeedle1.get(), kmhNeedle);
    // One more frame lets the car turn the needles it has just been given.
    s.Run(1.0 / 60.0);
    // 72 km/h of the car's 280 km/h scale, over 240 degrees clockwise.
    EXPECT_NEAR(GaugeScene::NeedleAngle(kmhNeedle), -240.0f * s.vehicle->kmh() / 280.0f, 0.01f);
    EXPECT_NEAR(s.vehicle->kmh(), 72.0f, 0.5f);
    // Compared round the circle, because above 6000 rpm the sweep passes 180 degrees and the
    // folded needle angle changes sign.
    EXPECT_NEAR(zd::DeltaAngle(-240.0f * s.vehicle->rpm() / 8000.0f, GaugeScene::NeedleAngle(rpmNeedle)),
                0.0f, 0.01f);
}

TEST(DashboardGauges, WithoutTaggedNeedlesTheDesignersNeedlesServe) {
    // The UI needles set on the dashboard stand in; failing those, the car keeps its own.
    GaugeScene s;
    zd::Node* uiRpm = s.Needle("UiRpm");
    zd::Node* carsKmh = s.Needle("CarsKmh");
    // Only the rpm side gets a UI needle, so one run covers both the replacement and the car's own
    // needle staying.
    s.gauges->RPMNeedleUI = uiRpm->GetComponent<zd::RectTransform>();
    s.vehicle->kmhNeedle = carsKmh;
    s.carVelocity = {0.0f, 0.0f, 20.0f};
    s.Run(0.5);
    EXPECT_EQ(s.vehicle->rpmNeedle.get(), uiRpm);
    EXPECT_EQ(s.vehicle->kmhNeedle.get(), carsKmh);
    EXPECT_GT(std::abs(GaugeScene::NeedleAngle(uiRpm)), 1.0f);  // turned by the car
    EXPECT_GT(std::abs(GaugeScene::NeedleAngle(carsKmh)), 1.0f);
}

}  // namespace
}  // namespace cockpit_test
