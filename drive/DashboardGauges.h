#pragma once
// The bridge between the player's car and the dashboard. It plugs itself
// into the car's vehicle behaviour as its dashboard, so that the car writes
// engine speed, road speed and gear here every frame; 0.1 s after start it
// finds the gauge needles by their tags "rpm" and "kmh" and hands them to the
// car, which turns them. The optional labels show the three values as text
// (the cockpit's 3D text mirrors copy them from there).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Vehicle.h"

namespace zd {
class RectTransform;
class Text;
}  // namespace zd

class DashboardGauges final : public zd::Behaviour, public zd::DashboardSink {
    ZD_COMPONENT(DashboardGauges)
  public:
    // --- settings, in declared order
    zd::Ref<zd::RectTransform>
        RPMNeedleUI;  // engine-speed needle used when no node is tagged "rpm"; optional
    zd::Ref<zd::RectTransform> KMHNeedleUI;  // road-speed needle used when no node is tagged "kmh"; optional
    zd::Ref<zd::Text> RPMLabel;              // shows the engine speed in whole rpm; optional
    zd::Ref<zd::Text> KMHLabel;              // shows the road speed in whole km/h; optional
    zd::Ref<zd::Text> GearLabel;  // shows the gear: "R" reverse, "N" neutral, else its number; optional

    // --- run state
    zd::Ref<zd::Node> RPMNeedle1;  // the engine-speed needle, found by tag 0.1 s after start
    zd::Ref<zd::Node> KMHNeedle1;  // the road-speed needle, found by tag 0.1 s after start
    float RPM = 0.0f;              // engine speed, rpm, as the car last wrote it
    float KMH = 0.0f;              // road speed, km/h
    float Gear = 0.0f;             // current gear; negative is reverse

    // Seconds of game time before the needles are looked up.
    static constexpr double kNeedleWait = 0.1;

    static void Describe(zd::TypeBuilder<DashboardGauges>& t) {
        t.Method("GetNeedles", &DashboardGauges::GetNeedles);
    }
    void Visit(zd::Fields& f) override;
    void Start() override;
    void Update() override;

    // Hands the needles found so far to the car (none before the look-up; the
    // car keeps needles of its own for any not found).
    void GetNeedles();
    // Written by the car every frame.
    void SetDashboard(float rpm, float kmh, int gear) override;

    // The car this dashboard is plugged into, or null.
    zd::VehicleController* vehicle() const { return vehicle_.get(); }

  private:
    zd::Routine kmh();
    void Connect();

    zd::Ref<zd::VehicleController> vehicle_;
};
